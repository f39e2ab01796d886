/*
 * Drives a file browser for a logger's drives: it asks the unit for comma-separated listings,
 * parses them into an owned tree of nodes, and derives the rows of the shown folder from that
 * tree. BuildTree comes first; selecting a node then leads through ShowFolder, which asks the unit
 * again for folders not yet listed in full. Node ids come from one running counter, which also
 * decides when the internal-memory listing is put in, so the order of listing matters. Button
 * handlers check the selection, then either act directly or fill the unit's job and start the
 * worker, which reports back through the IFileBrowser methods. Raw node pointers last only until
 * their part of the tree is listed again or freed.
 */
#include "datafiles/loggerfiles/FileMenu.h"

#include <algorithm>
#include <cwctype>
#include <functional>

#include "commands/SlaveCommand.h"
#include "core/util/ProgramFolders.h"
#include "core/util/TextUtil.h"
#include "core/values/TimeText.h"
#include "devicelink/LinkTypes.h"
#include "devicelink/dispatch/ReplyText.h"
#include "vocabulary/CommandIds.h"

namespace kx {

std::wstring& LastTransferFolder() {
    // The static lives as long as the program, and callers get a reference, so what a folder
    // dialog writes into it is remembered for the next transfer.
    static std::wstring folder;
    return folder;
}

int CountListEntries(const std::wstring& text) {
    if (text.empty() || text == L"NONE") return 0;
    // A trailing comma counts as one entry more: "a,b," gives 3. ListFolder and ListFolderShallow
    // only compare the result with 0, and their loops stop at the empty text after such a comma.
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), L','));
}

bool IsSafeLoggerName(const std::wstring& name) {
    // A file name of its own (no folder parts, drive or stream colon, ".."), and a text the
    // command line can carry between quotes (no ";", quote or line break).
    return IsSafeFileName(name) && IsSafeCommandText(name, true) &&
           name.find_first_of(L"*?<>|") == std::wstring::npos;
}

}  // namespace kx

namespace {

constexpr int32_t kMenuTextNoFile = 964;
constexpr int32_t kMenuTextRamBlocks = 1816;
constexpr int32_t kMenuTextFolderFailed = 1107;
constexpr int32_t kMenuTextEmptyName = 1108;
constexpr int32_t kMenuCaptionFolder = 590;
constexpr int32_t kMenuCaptionFile = 591;
constexpr int32_t kMenuTextNoName = 1131;
constexpr int32_t kMenuTextNoEntry = 1132;
constexpr int32_t kMenuTextNotData = 1146;
constexpr int32_t kMenuTextDsa = 1967;
constexpr int32_t kMenuTextNotCondition = 1147;
constexpr int32_t kMenuTextSaved = 1128;
constexpr int32_t kMenuTextSaveFailed = 1129;
// The dispatcher's refusal of a text that cannot stand in a command line.
constexpr int32_t kMenuTextUnsafeName = 1108;

std::wstring Upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

// ".QZV", ".CSV", ".QZW", ".CND", ".DSA" anywhere in the name, in this order; 0 for none.
int FindDataFileKindInPath(const std::wstring& name) {
    const std::wstring upper = Upper(name);
    const std::pair<const wchar_t*, int> kinds[] = {
        {L".QZV", 1}, {L".CSV", 2}, {L".QZW", 3}, {L".CND", 4}, {L".DSA", 7}};
    // The order of the table decides for a name with two endings: "x.csv.qzv" gives 1, because
    // .QZV is tried before .CSV.
    for (const auto& k : kinds)
        if (upper.find(k.first) != std::wstring::npos) return k.second;
    return 0;
}

// The replacing flag matters for kinds 4 and 5 only: kind 4 is ".CND" when appended but ".QZV"
// when it replaces an ending, and kind 5 is ".QZV" when appended but ".DAT" when replacing. A kind
// without a case, 0 included, gives ".QZV".
std::wstring KindExtension(int kind, bool replacing) {
    switch (kind) {
        case 2:
            return L".CSV";
        case 3:
            return L".QZW";
        case 4:
            return replacing ? L".QZV" : L".CND";
        case 5:
            return replacing ? L".DAT" : L".QZV";
        case 7:
            return L".DSA";
        default:
            return L".QZV";
    }
}

std::wstring ReplaceKindExtension(const std::wstring& name, int kind) {
    const size_t dot = name.rfind(L'.');
    const size_t slash = name.rfind(L'\\');
    // A dot before the last backslash belongs to a folder, so "\DISK.1\FILE" comes back unchanged,
    // while "\SD\A.CND" with kind 1 becomes "\SD\A.QZV".
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return name;
    return name.substr(0, dot) + KindExtension(kind, true);
}

// "yyyy-mm-dd hh:mm:ss" into FILETIME ticks; 0 when it does not parse.
int64_t ParseListTime(const std::wstring& date, const std::wstring& time) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The date must already have slashes; ParseListEntry turns its dashes into slashes first. The
    // dashes that stand for a missing date match no number, so such an entry gets time 0.
    if (swscanf(date.c_str(), L"%d/%d/%d", &y, &mo, &d) != 3 ||
        swscanf(time.c_str(), L"%d:%d:%d", &h, &mi, &s) != 3)
        return 0;
    // A logger's text: out-of-range fields give no time (and no overflow).
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || y < 1601 || y > 30827 || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || s < 0 || s > 60)
        return 0;
    // Days from 1601-01-01 (civil calendar).
    auto days = [](int64_t yy, int64_t mm, int64_t dd) {
        // January and February count as months 10 and 11 of the year before, so a leap day falls
        // at the end of the counted year and needs no special case. 2024-02-29 is thus counted in
        // year 2023.
        yy -= mm <= 2;
        const int64_t era = yy / 400, yoe = yy - era * 400;
        const int64_t doy = (153 * (mm + (mm > 2 ? -3 : 9)) + 2) / 5 + dd - 1;
        return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
    };
    // Subtracting the count for 1601-01-01 makes that day 0, the start of FILETIME. 1601/01/02
    // 00:00:01 gives n = 1 and 864000000000 + 10000000 = 864010000000 ticks. The year limits above
    // keep the result from going negative or past 64 bits. A day beyond the month's end rolls
    // over: 2023/02/31 counts as March 3.
    const int64_t n = days(y, mo, d) - days(1601, 1, 1);
    return ((n * 24 + h) * 60 + mi) * 60 * 10000000LL + s * 10000000LL;
}

// Splits at the last space: token after it, rest before it; false without a space.
bool SplitLast(std::wstring& rest, std::wstring& token) {
    const size_t at = rest.rfind(L' ');
    if (at == std::wstring::npos) return false;
    token = rest.substr(at + 1);
    rest.erase(at);
    return true;
}

// The command layer's form of an entry (for its delete worker).
void CopyEntry(const stFileNode& node, stFileListEntry& out) {
    // The entry's name carries the full path and its text the short name; MarkNotExpanded and
    // SelectNextAndRefresh rely on this when they look a node up by path.
    out.name = kx::LinkNarrow(node.fullPath);
    out.text = node.name;
    // Kinds 2 and 3, folders with and without a date, both become 2 here. The children copied
    // below are those the tree holds at this moment; nothing is asked from the logger.
    out.kind = node.kind == 1 ? 1 : 2;
    for (const auto& c : node.children)
        if (c && c->id != 0) {
            out.children.emplace_back();
            CopyEntry(*c, out.children.back());
        }
}

}  // namespace

CDlgFileMenu::CDlgFileMenu(CSlaveCommand* unit, kx::IFileMenuUi* ui, std::wstring* result, int mode)
    : m_unit(unit), m_ui(ui), m_result(result), m_mode(mode) {}

CDlgFileMenu::~CDlgFileMenu() {
    // A worker uses this object: it ends before the object does.
    m_worker.Join();
}

void CDlgFileMenu::SetRamBlocks(int32_t model, std::vector<int32_t> blocks) {
    m_model = model;
    m_ramBlocks = std::move(blocks);
}

void CDlgFileMenu::FreeTree() {
    // The selection is a raw pointer into the tree, so it must be cleared together with the root.
    // The rows hold ids that would no longer find a node.
    m_root.reset();
    m_treeSelection = nullptr;
    m_rows.clear();
    m_rowTexts.clear();
    m_selectedRows.clear();
}

bool CDlgFileMenu::GetFixedListing(std::wstring& fixed) const {
    fixed.clear();
    // The internal memory is listed by the program for the models that keep blocks there.
    const bool fixedModel = m_model == kx::kModelHovra || m_model == kx::kModelKelmar ||
                            m_model == kx::kModelIstel || m_model == kx::kModelJorvan ||
                            m_model < kx::kModelArvex || m_model > kx::kModelFenzu;
    if (m_mode != 2 || !fixedModel) return true;
    // The counter tells where the build stands. At 0 nothing is accepted yet, so this is the root
    // listing and the "RAM\" drive is put in front. That drive is accepted as id 1 and listed at
    // once, so a counter of 1 means its own content is wanted. Changing the order in which ids are
    // given or folders are listed breaks this.
    if (m_counter == 1) {
        fixed = MakeRamBlockListing();
        return false;
    }
    if (m_counter == 0) fixed = L"RAM\\ 0 d--,";
    return true;
}

std::wstring CDlgFileMenu::MakeRamBlockListing() const {
    std::wstring blocks;
    for (size_t i = 0; i < m_ramBlocks.size(); ++i)
        if (m_ramBlocks[i] == 1)
            blocks += L"InternalRAM_" + std::to_wstring(i + 1) + L" ----/--/-- --:--:-- 0 -w-,";
    // Drops the comma after the last block; with no block present the text stays empty and counts
    // as no entries.
    if (!blocks.empty()) blocks.pop_back();
    return blocks;
}

bool CDlgFileMenu::GetListing(const std::wstring& path, std::wstring& listing) {
    std::wstring fixed;
    if (!GetFixedListing(fixed)) {
        listing = fixed;
        return true;
    }
    std::wstring reply;
    // A result other than 1 is treated like an empty reply, so callers cannot tell a failed
    // request from a folder without entries. They go by the text, since this method returns true
    // on every path.
    if (m_unit == nullptr || m_unit->ChangeDirectoryEx(path, &reply, m_filter) != 1) reply.clear();
    listing = fixed + reply;
    listing.erase(std::remove(listing.begin(), listing.end(), L'"'), listing.end());
    // The fixed part ends in a comma meant to join it to the reply; with no reply that comma has
    // to go.
    if (!fixed.empty() && reply.empty()) listing.pop_back();
    return true;
}

bool CDlgFileMenu::ParseListEntry(const std::wstring& parentPath, std::wstring text, stFileNode& child) {
    text.erase(std::remove(text.begin(), text.end(), L'"'), text.end());
    const int64_t length = static_cast<int64_t>(text.size());
    std::wstring rest, token, window;
    if (length - 4 >= 0) window = text.substr(static_cast<size_t>(length - 4));
    int32_t kind;
    if (length - 4 >= 0 && window.find(L"d--") != std::wstring::npos) {
        kind = 3;
        rest = text.substr(0, static_cast<size_t>(length - 4));
    } else if (length - 4 >= 0 && window.find(L'd') != std::wstring::npos) {
        kind = 2;
        rest = text.substr(0, static_cast<size_t>(std::max<int64_t>(0, length - 5)));
    } else {
        kind = 1;
        rest = text.substr(0, static_cast<size_t>(std::max<int64_t>(0, length - 4)));
    }
    // Fields are taken from the right end, so a name may itself contain spaces: what is left after
    // the last split is the name.
    if (!SplitLast(rest, token)) return false;
    int64_t size = 0;
    int64_t modified = 0;
    if (kind == 3) {
        size = std::wcstoll(token.c_str(), nullptr, 10);
    } else {
        if (kind == 1) {
            size = std::wcstoll(token.c_str(), nullptr, 10);
            if (!SplitLast(rest, token)) return false;
        }
        if (rest.find(L':') != std::wstring::npos && token.find(L':') == std::wstring::npos &&
            !SplitLast(rest, token))
            return false;
        const std::wstring timeText = token;
        std::wstring dateText;
        if (!SplitLast(rest, dateText)) return false;
        std::replace(dateText.begin(), dateText.end(), L'-', L'/');
        modified = ParseListTime(dateText, timeText);
    }
    if (rest.empty()) return false;
    // With m_allDrives at 0, a drive or folder without date is kept only when its name begins with
    // m_rootText. Files and dated folders are not tested.
    if (m_allDrives == 0 && kind == 3 && rest.compare(0, m_rootText.size(), m_rootText) != 0) return false;
    child.kind = kind;
    child.size = kind == 2 ? 0 : size;
    child.modified = modified;
    child.name = rest;
    child.fullPath = parentPath + rest;
    // Only an accepted entry uses up a number, so ids start at 1 and rejected texts leave no gaps.
    // The name keeps the backslash the listing gave it, so a folder's fullPath can serve directly
    // as the prefix of its children.
    child.id = ++m_counter;
    return true;
}

// Lists one folder in full and each folder directly in it as well: one level deep, or all the way
// down when recursive is 1. A null entry means the root, which is created here and becomes m_root.
stFileNode* CDlgFileMenu::ListFolder(stFileNode* entry, const std::wstring& path, int recursive) {
    std::wstring listing;
    GetListing(path, listing);
    const int count = kx::CountListEntries(listing);
    // Leaves before anything is changed, so listed stays as it was, and a folder found without
    // entries is asked for again the next time it is shown.
    if (count == 0) return entry;
    std::unique_ptr<stFileNode> made;
    if (entry == nullptr) {
        made = std::make_unique<stFileNode>();
        made->fullPath = L"\\";
        made->kind = 3;
        entry = made.get();
    }
    // Destroys the old children, so pointers to them must not be used afterwards. The new ones get
    // fresh ids because the counter runs on, so an old row id finds nothing rather than a wrong
    // node.
    entry->children.clear();
    entry->listed = 1;
    const std::wstring parentPath = entry->fullPath == L"\\" ? L"\\" : path;
    size_t at = 0;
    while (at <= listing.size()) {
        const size_t comma = listing.find(L',', at);
        const std::wstring text =
            listing.substr(at, comma == std::wstring::npos ? std::wstring::npos : comma - at);
        if (text.empty()) break;
        auto child = std::make_unique<stFileNode>();
        child->parent = entry;
        if (ParseListEntry(parentPath, text, *child)) {
            stFileNode* accepted = child.get();
            entry->children.push_back(std::move(child));
            // A folder is listed as soon as it is accepted (the entry counter then tells the
            // internal-memory drive, the first entry, by its number).
            if (accepted->kind == 2 || accepted->kind == 3) {
                if (recursive == 1)
                    ListFolder(accepted, accepted->fullPath, 1);
                else
                    ListFolderShallow(accepted, accepted->fullPath);
            }
        }
        if (comma == std::wstring::npos) break;
        at = comma + 1;
    }
    // Moving the owner does not move the node, so the parent pointers set in the loop stay valid.
    // If a root already exists, the new one is dropped and the old returned; BuildTree frees the
    // tree first for this reason.
    if (made) {
        if (!m_root) m_root = std::move(made);
        return m_root.get();
    }
    return entry;
}

// Fills in the children without setting listed and without going deeper, so ShowFolder still makes
// a full listing when the folder is opened. An empty listing leaves the present children alone.
stFileNode* CDlgFileMenu::ListFolderShallow(stFileNode* entry, const std::wstring& path) {
    std::wstring listing;
    GetListing(path, listing);
    if (kx::CountListEntries(listing) == 0 || entry == nullptr) return entry;
    entry->children.clear();
    size_t at = 0;
    while (at <= listing.size()) {
        const size_t comma = listing.find(L',', at);
        const std::wstring text =
            listing.substr(at, comma == std::wstring::npos ? std::wstring::npos : comma - at);
        if (text.empty()) break;
        auto child = std::make_unique<stFileNode>();
        child->parent = entry;
        if (ParseListEntry(path, text, *child)) entry->children.push_back(std::move(child));
        if (comma == std::wstring::npos) break;
        at = comma + 1;
    }
    return entry;
}

bool CDlgFileMenu::BuildTree() {
    FreeTree();
    // The counter must be 0 before the root listing, or GetFixedListing would not put the
    // internal-memory drive in front.
    m_counter = 0;
    if (m_unit == nullptr) return false;
    // One pause of the free run for the build, nested with any other holder's.
    m_unit->PauseFreeRun();
    ListFolder(nullptr, L"\\", 0);
    m_unit->RestartFreeRun();
    if (m_ui) m_ui->TreeChanged();
    // The root was marked as listed by the build, so selecting it fills the rows without another
    // request. Without a root the rows stay empty and the result is false.
    if (m_root) SelectTreeNode(m_root.get());
    return m_root != nullptr;
}

void CDlgFileMenu::ShowFolder(stFileNode* entry, int recursive) {
    if (entry == nullptr) return;
    // "\RAM\" is left out because its blocks were put in during the build, when the counter was 1.
    // Listing it again would clear them and ask the logger instead.
    if (entry->listed == 0 && entry->fullPath != L"\\RAM\\") {
        entry->children.clear();
        if (m_unit) m_unit->PauseFreeRun();
        ListFolder(entry, entry->fullPath, recursive);
        if (m_unit) m_unit->RestartFreeRun();
        if (m_ui) m_ui->TreeChanged();
    }
    ShowFileRows(*entry);
}

void CDlgFileMenu::ShowFileRows(const stFileNode& entry) {
    m_rows.clear();
    m_rowTexts.clear();
    m_selectedRows.clear();
    AddFileRows(entry);
    // The placeholder goes into the texts alone. m_rows stays empty, so SelectRows cannot select
    // it.
    if (m_rows.empty()) m_rowTexts.push_back({0, L" --- NO ITEM --- ", L"", L""});
}

void CDlgFileMenu::AddFileRows(const stFileNode& entry) {
    for (const auto& c : entry.children) {
        if (!c || c->kind != 1) continue;
        if (c->name.find(L"InternalRAM") != std::wstring::npos)
            AddRamBlockRow(*c);
        else
            AddFileRow(*c);
    }
}

void CDlgFileMenu::AddFileRow(const stFileNode& node) {
    stFileRow row;
    row.id = node.id;
    row.name = node.name;
    row.size = FormatByteSize(node.size, 0);
    FormatFileTimeBySetting(stFileTime{static_cast<uint64_t>(node.modified)}, row.modified);
    m_rows.push_back(node.id);
    m_rowTexts.push_back(row);
}

void CDlgFileMenu::AddRamBlockRow(const stFileNode& node) {
    m_rows.push_back(node.id);
    m_rowTexts.push_back({node.id, node.name, L"----", L"----/--/--"});
}

std::wstring CDlgFileMenu::FolderItemText(const stFileNode& node) {
    std::wstring name = node.name;
    name.erase(std::remove(name.begin(), name.end(), L'\\'), name.end());
    return L"<" + name + L">";
}

void CDlgFileMenu::OnTreeSelChanged(intptr_t item) {
    if (stFileNode* node = item != 0 ? FindNodeByItem(item) : nullptr) {
        SelectTreeNode(node);
        return;
    }
    m_treeSelection = nullptr;
    m_rows.clear();
    m_rowTexts.clear();
    m_selectedRows.clear();
}

void CDlgFileMenu::OnTreeItemExpanded(intptr_t item) {
    OnTreeSelChanged(item);
}

stFileNode* CDlgFileMenu::FindNodeById(int32_t id) const {
    std::function<stFileNode*(stFileNode*)> find = [&](stFileNode* n) -> stFileNode* {
        if (n == nullptr) return nullptr;
        for (const auto& c : n->children)
            if (stFileNode* f = find(c.get())) return f;
        return n->id == id ? n : nullptr;
    };
    // Id 0 is refused because the root keeps id 0 and would otherwise be found.
    return id == 0 ? nullptr : find(m_root.get());
}

stFileNode* CDlgFileMenu::FindNodeByItem(intptr_t item) const {
    std::function<stFileNode*(stFileNode*)> find = [&](stFileNode* n) -> stFileNode* {
        if (n == nullptr) return nullptr;
        for (const auto& c : n->children)
            if (stFileNode* f = find(c.get())) return f;
        return n->treeItem == item ? n : nullptr;
    };
    // A node's treeItem is 0 until it is set, so searching for 0 would return some node without a
    // tree item.
    return item == 0 ? nullptr : find(m_root.get());
}

stFileNode* CDlgFileMenu::FindNodeByPath(const std::wstring& fullPath) const {
    std::function<stFileNode*(stFileNode*)> find = [&](stFileNode* n) -> stFileNode* {
        if (n == nullptr) return nullptr;
        if (n->fullPath == fullPath) return n;
        for (const auto& c : n->children)
            if (stFileNode* f = find(c.get())) return f;
        return nullptr;
    };
    return find(m_root.get());
}

void CDlgFileMenu::SelectTreeNode(stFileNode* node) {
    m_treeSelection = node;
    ShowFolder(node, 0);
}

void CDlgFileMenu::SelectRows(const std::vector<int32_t>& ids) {
    m_selectedRows.clear();
    for (int32_t id : ids)
        if (std::find(m_rows.begin(), m_rows.end(), id) != m_rows.end()) m_selectedRows.push_back(id);
}

stFileNode* CDlgFileMenu::GetSelectedNode(int how) const {
    // how 0 asks for the tree's folder and 1 for the selected row; other values prefer the row and
    // fall back to the folder. Null is returned when nothing fits.
    if (how == 0) return m_treeSelection;
    stFileNode* row = m_selectedRows.empty() ? nullptr : FindNodeById(m_selectedRows.back());
    if (how == 1) return row;
    return row != nullptr ? row : m_treeSelection;
}

std::vector<stFileNode*> CDlgFileMenu::GetSelectedFileNodes() const {
    std::vector<stFileNode*> nodes;
    // Walking the rows rather than the selection gives the nodes in list order, each once even if
    // an id was selected twice.
    for (int32_t id : m_rows)
        if (std::find(m_selectedRows.begin(), m_selectedRows.end(), id) != m_selectedRows.end())
            if (stFileNode* n = FindNodeById(id)) nodes.push_back(n);
    return nodes;
}

void CDlgFileMenu::StartWorker(int (*body)(CSlaveCommand*)) {
    // Blocks until an earlier job has ended. The cancel flag may be cleared only after that, or a
    // job being cancelled would lose its request. Callers must have checked m_unit and filled its
    // m_fileJob, which is how the job reaches the body.
    m_worker.Join();
    CSlaveCommand* unit = m_unit;
    unit->fileWorkerCancel.store(0);
    m_worker.Start([unit, body](kx::CWorkerThread&) { body(unit); }, "kx-logger-files");
}

void CDlgFileMenu::OnTransfer() {
    if (m_unit == nullptr) return;
    const std::vector<stFileNode*> nodes = GetSelectedFileNodes();
    if (nodes.empty()) {
        m_ui->ShowMessage(kMenuTextNoFile, L"");
        return;
    }
    // The rows belong to one folder, so the first node's path is taken to stand for all of them.
    if (FindRamPath(nodes.front()->fullPath)) {
        m_ui->ShowMessage(kMenuTextRamBlocks, L"");
        return;
    }
    // A name the logger listed becomes a PC file name: it must stay inside the chosen folder.
    for (const stFileNode* n : nodes)
        if (!kx::IsSafeFileName(n->name)) {
            m_ui->ShowMessage(kMenuTextNoFile, n->name);
            return;
        }
    // This is a reference, so the data folder filled in here and the user's choice both stay for
    // the next transfer.
    std::wstring& folder = kx::LastTransferFolder();
    if (folder.empty()) folder = GetDataFolder();
    if (!m_ui->BrowseForFolder(folder)) return;
    if (m_fast != nullptr && m_fast->IsFastTransSupported()) {
        std::vector<kx::stFastTransferFile> files;
        for (const stFileNode* n : nodes) files.push_back({n->fullPath, n->size});
        m_fast->StartFastTransfer(files, folder);
        // The transfer goes on in the unit's connection with its own progress; the browser closes.
        m_ui->EndDialog(2);
        return;
    }
    StartFileTransfer(nodes, folder);
}

void CDlgFileMenu::StartFileTransfer(const std::vector<stFileNode*>& nodes, const std::wstring& folder) {
    stFileJob job;
    // Paths are copied as text, so the worker's list does not depend on nodes that a new listing
    // may destroy.
    for (const stFileNode* n : nodes) job.copyList.push_back(n->fullPath);
    job.pcTarget = folder;
    job.browser = this;
    m_unit->m_fileJob = job;
    StartWorker(&CSlaveCommand::FileTransferThreadProc);
}

void CDlgFileMenu::OnDelete() {
    if (m_unit == nullptr) return;
    // A selected row wins over the selected folder; without a row the folder itself is what gets
    // deleted.
    stFileNode* node = GetSelectedNode(2);
    m_deleteEntry.reset();
    stFileJob job;
    job.browser = this;
    // For the root or no selection no entry is attached, but the worker is started all the same.
    // Otherwise the job points to a copy owned by this object, which does not change when the tree
    // is listed again.
    if (node != nullptr && node != m_root.get()) {
        m_deleteEntry = std::make_unique<stFileListEntry>();
        CopyEntry(*node, *m_deleteEntry);
        job.node = m_deleteEntry.get();
    }
    m_unit->m_fileJob = job;
    StartWorker(&CSlaveCommand::DeleteFilesThreadProc);
}

void CDlgFileMenu::OnMakeFolder() {
    stFileNode* folder = GetSelectedNode(0);
    if (folder == nullptr || m_unit == nullptr) {
        m_ui->ShowMessage(kMenuTextFolderFailed, L"");
        return;
    }
    std::wstring name;
    if (!m_ui->PromptName(kMenuCaptionFolder, name)) return;
    if (name.empty()) {
        m_ui->ShowMessage(kMenuTextEmptyName, L"");
        return;
    }
    if (!kx::IsSafeLoggerName(name)) {
        m_ui->ShowMessage(kMenuTextUnsafeName, name);
        return;
    }
    // The new folder is given by name alone, so the unit must first be in the selected folder; if
    // that change fails, nothing is created.
    if (m_unit->ChangeDirectory(folder->fullPath) == 1 && m_unit->MakeDirectory(name) == 1) {
        // Clearing the mark makes ShowFolder ask the logger again, which brings the new folder
        // into the tree.
        folder->listed = 0;
        ShowFolder(folder, 0);
    } else {
        m_ui->ShowMessage(kMenuTextFolderFailed, L"");
    }
}

void CDlgFileMenu::OnFileName() {
    // Stays false when the prompt is cancelled or the name refused, which is how OnSaveSettings
    // knows to stop silently. An empty name does count as entered.
    m_nameEntered = false;
    std::wstring name;
    if (!m_ui->PromptName(kMenuCaptionFile, name)) return;
    if (!name.empty() && !kx::IsSafeLoggerName(name)) {
        m_ui->ShowMessage(kMenuTextUnsafeName, name);
        return;
    }
    const int expected = m_mode == 1 ? m_fileKind : 4;
    // In save mode the ending follows m_fileKind, otherwise it is ".CND". With 4 expected, "TEST"
    // becomes "TEST.CND", and "TEST.CSV" becomes "TEST.CSV.CND", since the ending is appended and
    // not replaced.
    if (!name.empty() && FindDataFileKindInPath(name) != expected) name += KindExtension(expected, false);
    m_fileName = name;
    m_nameEntered = true;
}

void CDlgFileMenu::OnSelectFile() {
    if (m_unit == nullptr) {
        m_ui->EndDialog(1);
        return;
    }
    stFileNode* node = GetSelectedNode(1);
    if (node == nullptr) {
        m_ui->ShowMessage(kMenuTextNoFile, L"");
        return;
    }
    // Internal-memory paths skip the kind test, because a block name such as "InternalRAM_1" has
    // no ending to go by. Other files must be of kind 1.
    if (!FindRamPath(node->fullPath)) {
        const int kind = FindDataFileKindInPath(node->fullPath);
        if (kind != 1) {
            m_ui->ShowMessage(kind == 7 ? kMenuTextDsa : kMenuTextNotData, L"");
            return;
        }
    }
    // The path has to be copied out before FreeTree, which destroys the node.
    if (m_result) *m_result = node->fullPath;
    FreeTree();
    m_ui->EndDialog(1);
}

void CDlgFileMenu::OnSaveSettings() {
    stFileNode* folder = GetSelectedNode(0);
    if (folder == nullptr || m_unit == nullptr) {
        m_ui->ShowMessage(kMenuTextNoEntry, L"");
        return;
    }
    if (folder->fullPath == L"\\RAM\\") {
        m_ui->ShowMessage(kMenuTextNotCondition, L"");
        return;
    }
    OnFileName();
    if (!m_nameEntered) return;
    if (m_fileName.empty()) {
        m_ui->ShowMessage(kMenuTextEmptyName, L"");
        return;
    }
    std::wstring path = folder->fullPath;
    AppendPath(path, m_fileName);
    stFunctionParam save;
    save.form = 2;
    save.str1 = path;
    // Here 0 means failure, unlike the directory calls, which report success as 1.
    if (m_unit->FunctionCall(kx::kCmdFileSave, &save, nullptr, 0) != 0) {
        folder->listed = 0;
        ShowFolder(folder, 0);
        m_ui->ShowMessage(kMenuTextSaved, L"");
    } else {
        m_ui->ShowMessage(kMenuTextSaveFailed, L"");
    }
}

void CDlgFileMenu::OnLoadSettings() {
    stFileNode* node = GetSelectedNode(1);
    if (node == nullptr || m_unit == nullptr) {
        m_ui->ShowMessage(kMenuTextNoFile, L"");
        return;
    }
    if (FindDataFileKindInPath(node->fullPath) != 4) {
        m_ui->ShowMessage(kMenuTextNotCondition, L"");
        return;
    }
    stFileJob job;
    // The path is copied, so the load does not depend on the node staying in the tree.
    job.loggerPath = node->fullPath;
    job.browser = this;
    m_unit->m_fileJob = job;
    StartWorker(&CSlaveCommand::LoadFileThreadProc);
}

void CDlgFileMenu::OnCancelJob() {
    // Only raises the flag and returns at once; the worker has to notice it, and StartWorker
    // clears it for the next job.
    if (m_unit) m_unit->fileWorkerCancel.store(1);
}

void CDlgFileMenu::OnCloseClicked() {
    FreeTree();
    m_ui->EndDialog(2);
}

// Does not write m_result. The overrides store their path first and call this last, because
// freeing the tree invalidates the node they read.
void CDlgFileMenu::ConfirmSelection() {
    FreeTree();
    m_ui->EndDialog(1);
}

void CDlgFileMenu::BeginWork() {
    if (m_ui) m_ui->EnableControls(false);
}

void CDlgFileMenu::EndWork() {
    if (m_ui) m_ui->EnableControls(true);
}

void CDlgFileMenu::ShowMessage(int textId, const std::wstring& extra) {
    if (m_ui) m_ui->ShowMessage(textId, extra);
}

bool CDlgFileMenu::ConfirmDelete() {
    // Without a user interface the answer is no, so nothing counts as confirmed by default.
    return m_ui != nullptr && m_ui->ConfirmDelete();
}

void CDlgFileMenu::MarkNotExpanded(const stFileListEntry* node) {
    if (node == nullptr) return;
    // The entry's name is the narrowed full path made by CopyEntry, so it is widened again for the
    // lookup. Nothing happens if the node is no longer in the tree.
    if (stFileNode* n = FindNodeByPath(kx::LinkWide(node->name))) n->listed = 0;
}

void CDlgFileMenu::SelectNextAndRefresh(const stFileListEntry* node) {
    // The window's thread shows the parent again (the tree belongs to it); here only the mark.
    if (node == nullptr) return;
    // The parent is marked because its listing is the one that still contains the entry; it will
    // be asked for again when next shown.
    if (stFileNode* n = FindNodeByPath(kx::LinkWide(node->name)))
        if (n->parent) n->parent->listed = 0;
}

void CDlgFileMenuSave::ConfirmSelection() {
    // When only a folder is wanted, the tree selection is the result as it stands. Otherwise a
    // selected file may also show where to save.
    stFileNode* node = GetSelectedNode(m_folderOnly == 1 ? 0 : 2);
    if (node == nullptr) {
        m_ui->ShowMessage(kMenuTextNoEntry, L"");
        return;
    }
    std::wstring result = node->fullPath;
    if (m_folderOnly != 1) {
        if (m_fileName.empty()) {
            m_ui->ShowMessage(kMenuTextNoName, L"");
            return;
        }
        // A selected file gives its folder, not its name: with "\SD\OLD.QZV" selected, m_fileName
        // "NEW" and kind 1, the result names NEW.QZV beside the old file.
        if (node->kind == 1) RemoveFileName(result);
        std::wstring name = m_fileName;
        if (FindDataFileKindInPath(name) != m_fileKind) name += KindExtension(m_fileKind, false);
        AppendPath(result, name);
    }
    if (m_result) *m_result = result;
    CDlgFileMenu::ConfirmSelection();
}

void CDlgFileMenuLoad::ConfirmSelection() {
    stFileNode* node = GetSelectedNode(1);
    if (node == nullptr) {
        m_ui->ShowMessage(kMenuTextNoEntry, L"");
        return;
    }
    // The ending is replaced whatever kind the row has, so choosing "\SD\A.CSV" returns
    // "\SD\A.QZV".
    if (m_result) *m_result = ReplaceKindExtension(node->fullPath, 1);
    CDlgFileMenu::ConfirmSelection();
}

void CDlgFileMenuTedsLoad::ConfirmSelection() {
    stFileNode* node = GetSelectedNode(1);
    if (node == nullptr) {
        m_ui->ShowMessage(kMenuTextNoEntry, L"");
        return;
    }
    // The ending comes from the replacing forms of KindExtension: with m_fileKind 5, "\SD\A.QZV"
    // gives "\SD\A.DAT", and with 4 it stays ".QZV".
    if (m_result) *m_result = ReplaceKindExtension(node->fullPath, m_fileKind);
    CDlgFileMenu::ConfirmSelection();
}
