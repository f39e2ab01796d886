/*
 * Keeps a grid of cells, each an offset into a shared array, behind one mutex. The table's public
 * accessors lock it themselves, while the functions ending in Held expect the caller to hold it,
 * which is how a Batch runs several under one hold. The mutex is not recursive, so a locking
 * method must not be called from code that already holds it. A Frame takes the offset and pointer
 * of every cell once, reads them without the lock and passes its copies into column 2 on to the
 * table. Offsets are stored as given and tested by the readers.
 */
#include "tabs/chlist/ChObserverTable.h"

#include <algorithm>

#include "tabs/chlist/ChListEx.h"

// A new or reset cell has no owner, so its notice goes nowhere.
void CObserverChListEx::Notify() {
    if (owner) owner->ResetObservers(row);
}

ChObserverTable::ChObserverTable(int rows, int columns) : m_rows(rows), m_columns(columns) {
    Rebuild();
}

void ChObserverTable::Rebuild() {
    std::lock_guard hold(m_lock);
    m_cells.assign(static_cast<size_t>(m_rows), std::vector<ChObserverCell>(static_cast<size_t>(m_columns)));
}

// Replaces the pointer and offset together under the lock, so a reader cannot pair a new array
// with an old offset. The observer stays as it was, and null data empties the cell yet still
// returns 1.
int ChObserverTable::SetData(int row, int column, kx::ChValues data, int offset) {
    std::lock_guard hold(m_lock);
    if (!InRange(row, column)) return 0;
    ChObserverCell& c = Cell(row, column);
    c.data = std::move(data);
    c.offset = offset;
    return 1;
}

kx::ChValues ChObserverTable::GetData(int row, int column) const {
    std::lock_guard hold(m_lock);
    if (!InRange(row, column)) return nullptr;
    const ChObserverCell& c = Cell(row, column);
    if (!c.data) return nullptr;
    // Offset 0 shares the stored array without copying. Offset 4 in an array of 10 makes a new
    // array of the last 6 elements.
    if (c.offset == 0) return c.data;
    // A record further into the array: a view of it of its own.
    if (c.offset < 0 || static_cast<size_t>(c.offset) > c.data->size()) return nullptr;
    return std::make_shared<const std::vector<int32_t>>(c.data->begin() + c.offset, c.data->end());
}

bool ChObserverTable::HasDataHeld(int row, int column) const {
    if (!InRange(row, column)) return false;
    const ChObserverCell& c = Cell(row, column);
    // An offset equal to the size still counts as data, matching GetData, which then gives an
    // empty but non-null array. CopyRecordHeld returns false for that same cell.
    return c.data && c.offset >= 0 && static_cast<size_t>(c.offset) <= c.data->size();
}

int32_t ChObserverTable::GetValue(int row, int column, int n, int32_t fallback) const {
    std::lock_guard hold(m_lock);
    return ValueHeld(row, column, n, fallback);
}

bool ChObserverTable::CopyRecordHeld(int row, int column, std::vector<int32_t>& out) const {
    out.clear();
    if (!InRange(row, column)) return false;
    const ChObserverCell& c = Cell(row, column);
    if (!c.data || c.offset < 0 || static_cast<size_t>(c.offset) >= c.data->size()) return false;
    out.assign(c.data->begin() + c.offset, c.data->end());
    return true;
}

int32_t ChObserverTable::ValueHeld(int row, int column, int n, int32_t fallback) const {
    if (n < 0 || !InRange(row, column)) return fallback;
    const ChObserverCell& c = Cell(row, column);
    if (!c.data || c.offset < 0) return fallback;
    // Offset 10 and n 3 read element 13, so the array needs at least 14 elements. Adding as size_t
    // keeps two large ints from overflowing.
    const size_t at = static_cast<size_t>(c.offset) + static_cast<size_t>(n);
    return at < c.data->size() ? (*c.data)[at] : fallback;
}

void ChObserverTable::CopyCell(int row, int column, int targetRow) {
    std::lock_guard hold(m_lock);
    CopyCellHeld(row, column, targetRow);
}

void ChObserverTable::CopyCellHeld(int row, int column, int targetRow) {
    // The copy lands in column 2, so a table with fewer than three columns has no place for it.
    if (targetRow < 0 || targetRow >= m_rows || m_columns < 3) return;
    const ChObserverCell empty;
    const ChObserverCell& source = InRange(row, column) ? Cell(row, column) : empty;
    ChObserverCell& target = Cell(targetRow, 2);
    target.offset = source.offset;
    target.data = source.data;  // no change when the source is the target
    target.observer.owner = source.observer.owner;
    // The observer keeps the row of the source: after copying (3, 0) to row 7, cell (7, 2) still
    // names row 3.
    target.observer.row = source.observer.row;
}

ChObserverTable::Frame::Frame(ChObserverTable& table)
    : m_table(table), m_copied(static_cast<size_t>(std::max(table.m_rows, 0)), 0) {
    std::lock_guard hold(table.m_lock);
    // The cells lie flat, row after row, in the order At computes: with 3 columns, cell (4, 2) is
    // at 4 * 3 + 2 = 14.
    m_cells.reserve(static_cast<size_t>(table.m_rows) * static_cast<size_t>(table.m_columns));
    for (int row = 0; row < table.m_rows; ++row)
        for (int column = 0; column < table.m_columns; ++column) {
            const ChObserverCell& c = table.Cell(row, column);
            // Copying the shared pointer keeps the array alive, so a later SetData or ResetRow on
            // the table leaves the frame's values as they were.
            m_cells.push_back({c.offset, c.data});
        }
}

const ChObserverTable::Frame::Cell* ChObserverTable::Frame::At(int row, int column) const {
    if (!m_table.InRange(row, column)) return nullptr;
    return &m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_table.m_columns) +
                    static_cast<size_t>(column)];
}

int32_t ChObserverTable::Frame::GetValue(int row, int column, int n, int32_t fallback) const {
    const Cell* c = n < 0 ? nullptr : At(row, column);
    if (!c || !c->data || c->offset < 0) return fallback;
    const size_t at = static_cast<size_t>(c->offset) + static_cast<size_t>(n);
    return at < c->data->size() ? (*c->data)[at] : fallback;
}

bool ChObserverTable::Frame::HasData(int row, int column) const {
    const Cell* c = At(row, column);
    return c && c->data && c->offset >= 0 && static_cast<size_t>(c->offset) <= c->data->size();
}

int32_t ChObserverTable::Frame::Read(int row, int column, int n, int32_t fallback, bool& hasData) const {
    const Cell* c = At(row, column);
    if (!c || !c->data || c->offset < 0) {
        hasData = false;
        return fallback;
    }
    const size_t size = c->data->size();
    // Whether there is data depends on the offset alone, not on n. With size 8, offset 6 and n 2
    // the result is the fallback, yet hasData is true.
    hasData = static_cast<size_t>(c->offset) <= size;
    if (n < 0) return fallback;
    const size_t at = static_cast<size_t>(c->offset) + static_cast<size_t>(n);
    return at < size ? (*c->data)[at] : fallback;
}

bool ChObserverTable::Frame::CopyRecord(int row, int column, std::vector<int32_t>& out) const {
    out.clear();
    const Cell* c = At(row, column);
    if (!c || !c->data || c->offset < 0 || static_cast<size_t>(c->offset) >= c->data->size()) return false;
    out.assign(c->data->begin() + c->offset, c->data->end());
    return true;
}

void ChObserverTable::Frame::CopyCell(int row, int column, int targetRow) {
    if (targetRow < 0 || targetRow >= m_table.m_rows || m_table.m_columns < 3) return;
    // The same copy again changes nothing: the table is written once a frame for it.
    int& copied = m_copied[static_cast<size_t>(targetRow)];
    // The key numbers cells from 1, as 0 means nothing copied yet: with 3 columns, (4, 1) gives
    // 14. Every source outside the table shares -1, since each of them empties the target.
    const int key = m_table.InRange(row, column) ? (row * m_table.m_columns + column) + 1 : -1;
    if (copied == key) return;
    copied = key;
    const Cell* source = At(row, column);
    Cell& target = m_cells[static_cast<size_t>(targetRow) * static_cast<size_t>(m_table.m_columns) + 2];
    target = source ? *source : Cell{};
    // The table copies from its own source cell as it is now, which may be newer than the frame's.
    // This call takes the lock, so the caller must not hold it.
    m_table.CopyCell(row, column, targetRow);
}

void ChObserverTable::ResetRow(int row) {
    // Rebuild takes the lock itself, so it has to run before this function does.
    if (row == -1) {
        Rebuild();
        return;
    }
    std::lock_guard hold(m_lock);
    if (row < 0 || row >= m_rows) return;
    for (ChObserverCell& c : m_cells[static_cast<size_t>(row)]) {
        c.offset = 0;
        c.data.reset();
        c.observer.owner = nullptr;
        c.observer.row = -1;
    }
}

void ChObserverTable::AttachObserver(int row, CChListEx* owner) {
    std::lock_guard hold(m_lock);
    if (row < 0 || row >= m_rows) return;
    // The observer sits in column 0 and reaches the shown cell when CopyCell copies from there.
    ChObserverCell& c = Cell(row, 0);
    c.observer.owner = owner;
    c.observer.row = row;
}

const CObserverChListEx* ChObserverTable::GetObserver(int row, int column) const {
    std::lock_guard hold(m_lock);
    // The pointer leads into the table's own cell, not to a copy, so later changes to that cell
    // show through it.
    return InRange(row, column) ? &Cell(row, column).observer : nullptr;
}
