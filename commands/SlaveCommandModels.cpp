#include "commands/SlaveCommandModels.h"

// ---- Arvex (and Bortz, Hovra): the remote group answers without sending.

#define KX_REMOTE_HOOKS(Class)                    \
    int Class::ExecRemoteLockoutStart(int) {      \
        return 1;                                 \
    }                                             \
    int Class::ExecRemoteLockoutStop(int) {       \
        return 1;                                 \
    }                                             \
    int Class::ExecRemoteLockoutCancel(int) {     \
        return 1;                                 \
    }                                             \
    int Class::ExecRemoteStartStart(int) {        \
        return 1;                                 \
    }                                             \
    int Class::ExecRemoteStartStop(int) {         \
        return 1;                                 \
    }                                             \
    int Class::ExecRemoteStartCancel(int) {       \
        return 1;                                 \
    }                                             \
    int Class::GetRemoteLockoutState(int) {       \
        return 1;                                 \
    }                                             \
    int Class::GetStatusConditionValue(int) {     \
        return 0;                                 \
    }                                             \
    int Class::WaitRemoteLockoutState(int, int) { \
        return 1;                                 \
    }                                             \
    int Class::GetRemoteStartState(int) {         \
        return 1;                                 \
    }                                             \
    int Class::WaitRemoteStartState(int, int) {   \
        return 1;                                 \
    }

// The base behaviour again, for the classes below a class that replaced it.
#define KX_REMOTE_BASE(Class)                               \
    int Class::ExecRemoteLockoutStart(int f) {              \
        return CSlaveCommand::ExecRemoteLockoutStart(f);    \
    }                                                       \
    int Class::ExecRemoteLockoutStop(int f) {               \
        return CSlaveCommand::ExecRemoteLockoutStop(f);     \
    }                                                       \
    int Class::ExecRemoteLockoutCancel(int f) {             \
        return CSlaveCommand::ExecRemoteLockoutCancel(f);   \
    }                                                       \
    int Class::ExecRemoteStartStart(int f) {                \
        return CSlaveCommand::ExecRemoteStartStart(f);      \
    }                                                       \
    int Class::ExecRemoteStartStop(int f) {                 \
        return CSlaveCommand::ExecRemoteStartStop(f);       \
    }                                                       \
    int Class::ExecRemoteStartCancel(int f) {               \
        return CSlaveCommand::ExecRemoteStartCancel(f);     \
    }                                                       \
    int Class::GetRemoteLockoutState(int f) {               \
        return CSlaveCommand::GetRemoteLockoutState(f);     \
    }                                                       \
    int Class::GetStatusConditionValue(int f) {             \
        return CSlaveCommand::GetStatusConditionValue(f);   \
    }                                                       \
    int Class::WaitRemoteLockoutState(int e, int f) {       \
        return CSlaveCommand::WaitRemoteLockoutState(e, f); \
    }                                                       \
    int Class::GetRemoteStartState(int f) {                 \
        return CSlaveCommand::GetRemoteStartState(f);       \
    }                                                       \
    int Class::WaitRemoteStartState(int e, int f) {         \
        return CSlaveCommand::WaitRemoteStartState(e, f);   \
    }

KX_REMOTE_HOOKS(CSlaveCommandArvex)
KX_REMOTE_HOOKS(CSlaveCommandHovra)
KX_REMOTE_BASE(CSlaveCommandErmak)
KX_REMOTE_BASE(CSlaveCommandCimra)
KX_REMOTE_BASE(CSlaveCommandIstel)

CSlaveCommandArvex::~CSlaveCommandArvex() {
    CSlaveCommandArvex::ResendTrigRepeat();
}

int CSlaveCommandArvex::ResendTrigRepeat() {
    if (RepeatSwitch() == 2) return PutTrigRepeat(2);
    return 1;
}

int CSlaveCommandCimra::ResendTrigRepeat() {
    return 1;
}

int CSlaveCommandFenzu::ResendTrigRepeat() {
    return 1;
}

int CSlaveCommandBortz::ToDriveNumber(int code) {
    return code - 4;
}

int CSlaveCommandIstel::ToDriveNumber(int code) {
    return code - 4;
}
