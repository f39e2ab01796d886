// The values of each unit the channel list shows: rows are unit slots 0..49, columns the values at
// cursor A (0), at cursor B (1) and the values shown (2). A unit's command context writes cells while
// the user-interface thread reads them, so every cell access holds the table's lock; a cell keeps its
// own copy of the record it was given (shared with readers that took it), so a data object that goes
// away never leaves a cell pointing into freed memory.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class CChListEx;

namespace kx {

using ChValues = std::shared_ptr<const std::vector<int32_t>>;

}  // namespace kx

// The observer of a cell's row: notified when the data a row was read from goes away.
class CObserver {
public:
    virtual ~CObserver() = default;
    virtual void Notify() = 0;
};

class CObserverChListEx : public CObserver {
public:
    void Notify() override;
    CChListEx* owner = nullptr;
    int32_t row = -1;
};

struct ChObserverCell {
    int32_t offset = 0;
    kx::ChValues data;  // null: no values
    CObserverChListEx observer;
};

class ChObserverTable {
public:
    // Several reads (and copies) that belong together under one hold of the lock: the channel list
    // reads a channel's cells this way, once a channel, instead of taking the lock for each value.
    // Nothing else of the table may be called while a Batch lives.
    class Batch {
    public:
        explicit Batch(ChObserverTable& table) : m_table(table), m_hold(table.m_lock) {}
        // GetValue; and whether GetData would give a record.
        int32_t GetValue(int row, int column, int n, int32_t fallback) const {
            return m_table.ValueHeld(row, column, n, fallback);
        }
        bool HasData(int row, int column) const { return m_table.HasDataHeld(row, column); }
        void CopyCell(int row, int column, int targetRow) { m_table.CopyCellHeld(row, column, targetRow); }
        // The cell's record from its offset into out; false (out empty) when the cell has none.
        bool CopyRecord(int row, int column, std::vector<int32_t>& out) const {
            return m_table.CopyRecordHeld(row, column, out);
        }

    private:
        ChObserverTable& m_table;
        std::lock_guard<std::mutex> m_hold;
    };

    // Every cell as it was when the frame was taken (one hold of the lock): the channel list's drawing
    // pass reads its entries from it. A copy into a row's shown cell goes to the table as well, once
    // a frame for each row and source column. The table may be written meanwhile; the frame keeps
    // what it took.
    class Frame {
    public:
        explicit Frame(ChObserverTable& table);
        int32_t GetValue(int row, int column, int n, int32_t fallback) const;
        bool HasData(int row, int column) const;
        // GetValue and HasData of a cell in one look-up.
        int32_t Read(int row, int column, int n, int32_t fallback, bool& hasData) const;
        void CopyCell(int row, int column, int targetRow);
        bool CopyRecord(int row, int column, std::vector<int32_t>& out) const;

    private:
        struct Cell {
            int32_t offset = 0;
            kx::ChValues data;
        };
        const Cell* At(int row, int column) const;
        ChObserverTable& m_table;
        std::vector<Cell> m_cells;
        std::vector<int> m_copied;  // per row: the column last copied into its shown cell (+1), 0 none
    };

    ChObserverTable(int rows = 50, int columns = 3);

    void Rebuild();
    // Stores a record in a cell; 0 (nothing stored) for a row or column outside the table.
    int SetData(int row, int column, kx::ChValues data, int offset);
    // The record of a cell from its offset (a shared copy); null when empty or out of range.
    kx::ChValues GetData(int row, int column) const;
    // Element n of a cell's record; the default when empty, out of range or n is -1.
    int32_t GetValue(int row, int column, int n, int32_t fallback) const;
    // Cell (row, column) into cell (targetRow, 2); an empty cell when the source is out of range.
    void CopyCell(int row, int column, int targetRow);
    // Empties one row (-1: the whole table is built again).
    void ResetRow(int row);
    // The observer of a row (attached by the value reads).
    void AttachObserver(int row, CChListEx* owner);
    const CObserverChListEx* GetObserver(int row, int column) const;
    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }

private:
    int32_t ValueHeld(int row, int column, int n, int32_t fallback) const;
    bool HasDataHeld(int row, int column) const;
    bool CopyRecordHeld(int row, int column, std::vector<int32_t>& out) const;
    void CopyCellHeld(int row, int column, int targetRow);
    bool InRange(int row, int column) const {
        return row >= 0 && row < m_rows && column >= 0 && column < m_columns;
    }
    ChObserverCell& Cell(int row, int column) {
        return m_cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }
    const ChObserverCell& Cell(int row, int column) const {
        return m_cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }

    int32_t m_rows;
    int32_t m_columns;
    mutable std::mutex m_lock;
    std::vector<std::vector<ChObserverCell>> m_cells;
};
