#pragma once
// Brantel's texts by id: every text lives in the program's string table in English and Japanese;
// these tables say which string a control or a message shows in each language column.
#include <cstddef>

namespace kx {

// Language columns: the language combo's index + 1.
constexpr int kBrantelEnglish = 1;
constexpr int kBrantelJapanese = 2;
constexpr int kBrantelTableEnd = 1000000;

// {control or message id, English string id, Japanese string id}; the last row is all kBrantelTableEnd.
struct RelabelRow {
    int id;
    int english;
    int japanese;
};

// Main dialog: messages (never controls).
constexpr int kMsgAreYouSure = 1177;
constexpr int kMsgFormatComplete = 1178;
constexpr int kMsgResetComplete = 1180;
constexpr int kMsgResetFailed = 1182;
constexpr int kMsgConnectionFailed = 1184;
constexpr int kMsgCheckTarget = 1186;
constexpr int kMsgNowFormatting = 1187;
// Ours: failures the tool used to pass over in silence.
constexpr int kMsgSetFailed = 1281;
constexpr int kMsgFormatTimedOut = 1282;
constexpr int kMsgFormatNoReply = 1283;
constexpr int kMsgCheckSettings = 1284;

// Update dialog: messages.
constexpr int kUpdFileFilter = 1204;
constexpr int kUpdOpenFailed = 1205;
constexpr int kUpdInvalidRomType = 1207;
constexpr int kUpdFileOpen = 1208;
constexpr int kUpdTargetDetected = 1209;
constexpr int kUpdConnectionFailed = 1210;
constexpr int kUpdHandshakeFailed = 1211;
constexpr int kUpdHeaderSending = 1212;
constexpr int kUpdHeaderSizeFailed = 1213;
constexpr int kUpdInputInaccurate = 1214;
constexpr int kUpdHeaderFailed = 1215;
constexpr int kUpdNoEndRecord = 1216;
constexpr int kUpdChecksumError = 1217;
constexpr int kUpdStartRecordSending = 1218;
constexpr int kUpdRecordSending = 1219;
constexpr int kUpdCompleted = 1220;
constexpr int kUpdInterrupted = 1221;
constexpr int kUpdConnectionError = 1222;
constexpr int kUpdInsertDisk = 1223;

// Strings used outside the tables.
constexpr int kStrAboutMenu = 101;
constexpr int kStrSocketsFailed = 103;

extern const RelabelRow kMainRelabelTable[];
extern const RelabelRow kUpdateRelabelTable[];
// Drive names of the two drive combos, in the order of the drive tokens (id column unused).
extern const RelabelRow kMemoryNameTable[];

// The drive tokens of the command language, by drive combo index.
constexpr const char* kDriveTokens[] = {"MEM", "SD", "SSD"};
constexpr int kDriveCount = 3;

// Rows that are messages: the relabelling of controls skips them.
bool IsMainMessageId(int id);
bool IsUpdateMessageId(int id);

// The string of `id` in a language column, found in `table`; 0 when the table has no such row.
int RelabelString(const RelabelRow* table, int id, int column);
// The string of a row in a language column (English for any column but Japanese).
int RowString(const RelabelRow& row, int column);
// Rows before the end row.
std::size_t RelabelRowCount(const RelabelRow* table);

}  // namespace kx
