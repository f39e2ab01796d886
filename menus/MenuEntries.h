#pragma once
// The leaf entries of the control-panel and connection-window menus: settings pages, tools, tab
// and logger commands, connection-window and file commands. Each class is its row of the entry
// table (label text id, icon cell, flags, fixed id, setting page) plus its Execute.
#include <cstdint>
#include <span>

#include "menus/AbsContext.h"

namespace kx {

// clang-format off
#define KX_MENU_ENTRY_ROWS(X)                                                                   \
    X(CAmpSetting) X(CAmpViewerSetting) X(CDataSetting) X(CTriggerSetting) X(CAlarmSetting)      \
    X(CMarkSetting) X(COptionSetting) X(CExcelSetting) X(CXYSetting) X(CFFTSetting)              \
    X(CMailSetting) X(CIFSetting) X(CDeviceInformation)                                          \
    X(CMainCopy) X(CRLCopy) X(CULCopy) X(CRLMove) X(CULMove) X(CDeleteTab)                       \
    X(CPulseClear) X(CRamBlockClear) X(CCheckCrc) X(CDcoOutput) X(CDCBAutobalance)               \
    X(CXYClear) X(CXYClearExec)                                                                  \
    X(CProtect) X(CChangeWall) X(CChangeLang) X(CFileCsvConfig) X(CCameraDlgExe)                 \
    X(CInformation) X(CInitialize) X(CDebugMode)                                                 \
    X(CSearchConnect) X(CConnectInfoLog) X(CConnectInfoFileIconDelete) X(CLumpFileIconDelete)    \
    X(CConnectDelete) X(COpenConnectLog) X(CConnect) X(CDeviceCut) X(CDeviceInfo)                \
    X(CLumpConnect) X(CDemo) X(CWsLoad) X(CWsSave) X(CWsMode)                                    \
    X(COpenSaveFolder) X(CContainedFileReview) X(CReviwPc) X(CFileHistory) X(CFileHistorySubmenu)\
    X(COpenDataFolder) X(COpenUsedFolder) X(CChangeFileReview) X(CDeviceData) X(CFileConvert)    \
    X(CCsvBatch) X(CFileCombine) X(CDataComposite) X(CCsvOutput) X(CPrint) X(CDisplayCopy)       \
    X(CComment)
// clang-format on

enum class EntryRow : uint8_t {
#define KX_ROW_ENUM(Name) Name,
    KX_MENU_ENTRY_ROWS(KX_ROW_ENUM)
#undef KX_ROW_ENUM
        Count
};

inline constexpr int kNoIcon = -1;
inline constexpr int kNoId = -1;

// One entry's row: label text id (9 none), icon cell (kNoIcon: icon flag 0, label offset 0),
// close flag, sub-menu flag, fixed id, setting page (-1 none).
struct EntryRowData {
    const char* name;
    int textId;
    int iconDx;
    int iconDy;
    int closeFlag;
    int subMenu;
    int fixedId;
    int settingPage;
};

const EntryRowData& RowOf(EntryRow row);
std::span<const EntryRowData> EntryRows();

// The recent-file label: paths whose text is longer than 68 characters keep their first 32 and
// last 36 characters around "..." (cut by characters, never inside one).
std::wstring AbbreviateRecentFile(const std::wstring& path);
// The caption of a logger slot: name, link and number.
std::wstring DeviceInfoLabel(const SlotFacts& slot, int slotIndex);

}  // namespace kx

// An entry that applies its row.
class CRowEntry : public AbsContextContext {
public:
    CRowEntry(AbsContext* parent, int enabled, kx::EntryRow row);
    const char* ClassName() const override { return kx::RowOf(m_row).name; }
    void Reset() override { ApplyRow(); }
    kx::EntryRow Row() const { return m_row; }

protected:
    void ApplyRow();
    kx::EntryRow m_row;
};

#define KX_MENU_LEAF(Name)                                                                        \
    class Name : public CRowEntry {                                                               \
    public:                                                                                       \
        Name(AbsContext* parent, int enabled) : CRowEntry(parent, enabled, kx::EntryRow::Name) {} \
        int Execute() override;                                                                   \
    };
// A leaf whose reset reads the program's state (its label, enabled flag or remembered slot).
#define KX_MENU_LEAF_RESET(Name)                                                                 \
    class Name : public CRowEntry {                                                              \
    public:                                                                                      \
        Name(AbsContext* parent, int enabled) : CRowEntry(parent, enabled, kx::EntryRow::Name) { \
            Name::Reset();                                                                       \
        }                                                                                        \
        void Reset() override;                                                                   \
        int Execute() override;                                                                  \
    };

// Settings pages.
KX_MENU_LEAF(CAmpSetting)
KX_MENU_LEAF(CAmpViewerSetting)
KX_MENU_LEAF(CDataSetting)
KX_MENU_LEAF_RESET(CTriggerSetting)
KX_MENU_LEAF(CAlarmSetting)
KX_MENU_LEAF(CMarkSetting)
KX_MENU_LEAF(COptionSetting)
KX_MENU_LEAF(CExcelSetting)
KX_MENU_LEAF(CXYSetting)
KX_MENU_LEAF(CFFTSetting)
KX_MENU_LEAF(CMailSetting)
KX_MENU_LEAF(CIFSetting)
KX_MENU_LEAF(CDeviceInformation)
// Tabs.
KX_MENU_LEAF(CMainCopy)
KX_MENU_LEAF(CRLCopy)
KX_MENU_LEAF(CULCopy)
KX_MENU_LEAF_RESET(CRLMove)
KX_MENU_LEAF_RESET(CULMove)
KX_MENU_LEAF_RESET(CDeleteTab)
// Logger commands and drawing.
KX_MENU_LEAF(CPulseClear)
KX_MENU_LEAF(CRamBlockClear)
KX_MENU_LEAF(CCheckCrc)
KX_MENU_LEAF_RESET(CDcoOutput)
KX_MENU_LEAF(CDCBAutobalance)
KX_MENU_LEAF(CXYClearExec)
// Tools.
KX_MENU_LEAF(CProtect)
KX_MENU_LEAF(CChangeWall)
KX_MENU_LEAF(CChangeLang)
KX_MENU_LEAF(CFileCsvConfig)
KX_MENU_LEAF(CCameraDlgExe)
KX_MENU_LEAF(CInformation)
KX_MENU_LEAF(CInitialize)
KX_MENU_LEAF_RESET(CDebugMode)
// Connection window.
KX_MENU_LEAF(CSearchConnect)
KX_MENU_LEAF(CConnectInfoLog)
KX_MENU_LEAF(CConnectInfoFileIconDelete)
KX_MENU_LEAF(CLumpFileIconDelete)
KX_MENU_LEAF_RESET(CConnectDelete)
KX_MENU_LEAF_RESET(COpenConnectLog)
KX_MENU_LEAF_RESET(CConnect)
KX_MENU_LEAF_RESET(CDeviceCut)
KX_MENU_LEAF_RESET(CDeviceInfo)
KX_MENU_LEAF(CLumpConnect)
KX_MENU_LEAF(CDemo)
KX_MENU_LEAF(CWsLoad)
KX_MENU_LEAF(CWsSave)
KX_MENU_LEAF_RESET(CWsMode)
// Files and output.
KX_MENU_LEAF(COpenSaveFolder)
KX_MENU_LEAF(CContainedFileReview)
KX_MENU_LEAF(CReviwPc)
KX_MENU_LEAF_RESET(CFileHistorySubmenu)
KX_MENU_LEAF(COpenDataFolder)
KX_MENU_LEAF(COpenUsedFolder)
KX_MENU_LEAF(CChangeFileReview)
KX_MENU_LEAF_RESET(CDeviceData)
KX_MENU_LEAF(CFileConvert)
KX_MENU_LEAF(CCsvBatch)
KX_MENU_LEAF(CFileCombine)
KX_MENU_LEAF(CDataComposite)
KX_MENU_LEAF_RESET(CCsvOutput)
KX_MENU_LEAF(CPrint)
KX_MENU_LEAF(CDisplayCopy)
KX_MENU_LEAF_RESET(CComment)

// The two sub-menu entries: the X-Y clear and the recent files.
class CXYClear : public CRowEntry {
public:
    CXYClear(AbsContext* parent, int enabled) : CRowEntry(parent, enabled, kx::EntryRow::CXYClear) {
        CXYClear::Reset();
    }
    void Reset() override;
    void BuildChildren() override;
};

class CFileHistory : public CRowEntry {
public:
    CFileHistory(AbsContext* parent, int enabled) : CRowEntry(parent, enabled, kx::EntryRow::CFileHistory) {}
    void BuildChildren() override;
};

// The three root entries behind a window button: they run at once.
class CControlPanelChange : public CAbsWindow {};
class CDeviceSearch : public CAbsWindow {};
class CLANConnect : public CAbsWindow {};
#define KX_MENU_BUTTON_ROOT(Name, Base)                          \
    class Name : public Base {                                   \
    public:                                                      \
        Name() { Name::Reset(); }                                \
        const char* ClassName() const override { return #Name; } \
        void Reset() override {                                  \
            m_menuLevel = 1;                                     \
            SetCloseFlag(1);                                     \
        }                                                        \
        int Execute() override;                                  \
    };
KX_MENU_BUTTON_ROOT(CControlPanelChangeUnique, CControlPanelChange)
KX_MENU_BUTTON_ROOT(CDeviceSearchUnique, CDeviceSearch)
KX_MENU_BUTTON_ROOT(CLANConnectUnique, CLANConnect)
#undef KX_MENU_BUTTON_ROOT
