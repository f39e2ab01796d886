// A progress bar control as the command layer and the JSON settings reads below it drive it.
#pragma once

// A progress bar control (0..range).
class IProgressBar {
public:
    virtual ~IProgressBar() = default;
    virtual void SetRange(int low, int high) = 0;
    virtual void SetPos(int pos) = 0;
    // Redraws and hides the bar (the end of an output transfer).
    virtual void Finish() {}
};
