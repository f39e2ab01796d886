#pragma once
// Brantel's application object: start-up, the main dialog, the end of the program with it.

class CBrantelApp {
public:
    // Runs the program; the result is its exit code.
    int InitInstance();
};
