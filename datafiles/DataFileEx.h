// The data-file objects: one object serves one open data file, appends
// records to it and reads records from it. Records cross this interface as
// arrays of 32-bit raw values, one per column of the settings' data order;
// the file holds them big-endian, packed by the columns' widths. The header
// is never parsed here: the layout, header size and record count come from
// the settings object.
//
// One thread at a time uses an object; it takes no locks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/values/Value.h"
#include "datafiles/BufferEx.h"
#include "datafiles/DataStream.h"

class CSettingParam;
class Crc32c;
struct stDataColumn;
struct stDeviceSetting;

namespace kx {

// File kinds of the data-file objects.
enum DataFileKind : int32_t {
    kFileKindNone = 0,
    kFileKindQzv = 1,
    kFileKindCsv = 2,
    kFileKindQzw = 3,
    kFileKindDat = 5,
    kFileKindDsa = 7,
};

}  // namespace kx

// 0 for a path of 4 characters or fewer, else the kind of its last four
// characters (case ignored): ".CSV" 2, ".QZV" 1, ".QZW" 3, ".DSA" 7, ".DAT" 5.
int GetFileKindOfPath(const std::wstring& path);

class CDataFileEx {
public:
    CDataFileEx();
    virtual ~CDataFileEx();
    CDataFileEx(const CDataFileEx&) = delete;
    CDataFileEx& operator=(const CDataFileEx&) = delete;

    // The object for the path's kind (no file opened); the caller owns it.
    static CDataFileEx* Create(const std::wstring& path, int32_t owner);

    // mode 1 read, 0 write (append). One attempt; the callers retry.
    int Open(const std::wstring& path, int mode, CSettingParam* settings);
    int Close();

    // Appends count records of values (stride: the value columns, or every
    // column when the order lists dummy columns). On return count holds the
    // records written; 0 when one could not be written.
    virtual int Write(const int32_t* values, const int32_t* pairValues, int& count, int option);
    // Up to count records from start, one value per column each; count
    // becomes the records delivered.
    virtual int Read(int64_t start, int& count, int32_t* values, int32_t* pairValues);
    // The same records undecoded, as the file holds them.
    virtual int ReadRaw(int64_t start, int& count, char* bytes);
    // Records of this object's kind that came from elsewhere (a logger's memory), decoded as Read
    // does; settings describe them when no file is open. 0 when a record does not decode.
    int DecodeRecords(CSettingParam* settings, const uint8_t* bytes, int count, int32_t* values);
    virtual int PositionAfterOpen();

    // Encoders by model family; length receives the bytes written.
    virtual int EncodeRecord(const int32_t* values, const int32_t* pairValues, uint8_t* out, int& length);
    virtual int EncodeRecordStd(const int32_t* values, const int32_t* pairValues, uint8_t* out, int& length);
    virtual int EncodeRecordArvex(const int32_t* values, const int32_t* pairValues, uint8_t* out,
                                  int& length);
    virtual int EncodeRecordHovra(const int32_t* values, const int32_t* pairValues, uint8_t* out,
                                  int& length);
    virtual int EncodeRecordBortz(const int32_t* values, const int32_t* pairValues, uint8_t* out,
                                  int& length);
    virtual int EncodeRecordErmak(const int32_t* values, const int32_t* pairValues, uint8_t* out,
                                  int& length);
    virtual int EncodeRecordLumsar(const int32_t* values, const int32_t* pairValues, uint8_t* out,
                                   int& length);
    // One column of the given width; the position after it.
    virtual uint8_t* PutValue(int width, int32_t value, int32_t pairValue, uint8_t* out);
    // Decoders read only the length bytes of one record: a column that does
    // not fit fails the decode.
    virtual int DecodeRecord(const uint8_t* bytes, int length, int32_t* values, int32_t* pairValues);
    virtual int DecodeRecordStd(const uint8_t* bytes, int length, int32_t* values, int32_t* pairValues);
    virtual int DecodeRecordHovra(const uint8_t* bytes, int length, int32_t* values, int32_t* pairValues);
    virtual int DecodeRecordIstel(const uint8_t* bytes, int length, int32_t* values, int32_t* pairValues);
    virtual int OpenFile(uint32_t flags);
    virtual int GetRecordSize() const;
    virtual bool CheckOutputs(const int32_t* values, const int32_t* pairValues) const;

    // Records a reader can have: the settings' count, or the whole records
    // the file holds when the count is behind them (a writer that ended
    // before the header's count was patched).
    int64_t GetAvailableRecords();
    // The same for a file of that many bytes (-1: size unknown).
    int64_t AvailableRecords(int64_t length) const;

    int32_t GetFileKind() const { return m_fileKind; }
    int GetMode() const { return m_mode; }
    const std::wstring& GetPath() const { return m_path; }
    uint32_t GetOpenFlags() const { return m_openFlags; }
    CSettingParam* GetSettings() const { return m_settings; }
    int32_t GetOwner() const { return m_owner; }
    uint64_t GetRecordCounter() const { return m_recordCounter; }
    void SetRecordCounter(uint64_t value) { m_recordCounter = value; }
    bool IsOpen() const { return m_dataFile != nullptr && m_dataFile->IsOpen(); }
    // Records from a CSV source: the Arvex logic/pulse alarm words are not
    // shifted again (the batch conversion sets it).
    void SetFromCsv(bool fromCsv) { m_fromCsv = fromCsv; }
    bool IsFromCsv() const { return m_fromCsv; }
    // The caller's buffer and the read buffer, shared with other objects.
    std::shared_ptr<CBufferRamEx<char>> GetCallerBuffer() const { return m_buffers[0]; }
    std::shared_ptr<CBufferRamEx<char>> GetReadBuffer() const { return m_buffers[1]; }
    void SetReadBuffer(std::shared_ptr<CBufferRamEx<char>> buffer);

protected:
    // The analog value as the file stores it; false when the column is not stored.
    bool PrepareAnalogValue(const stDataColumn& entry, int32_t& value) const;
    // Masks and scales a pulse value, gathering its alarm flag.
    void PreparePulseValue(const stDataColumn& entry, int32_t& value, uint16_t (&alarmWords)[2],
                           int& pulseCount) const;
    // Bytes one record may take when encoded (the encode buffer's size).
    virtual int64_t EncodeBufferSize() const;
    // Values one record's encoder takes from the caller's array.
    virtual int ValuesTakenPerRecord() const;
    // Values per record in the caller's array when writing.
    virtual int WriteStride() const;
    // The order list the decoders walk: that of the settings the file's
    // settings were copied from, at the end of the chain.
    const CSettingParam* DecodeSource() const;
    // Opens the data file again after a failure, so the next read can work.
    void ReopenDataFile();
    // Encodes and appends count records (the pair array advancing with the
    // values when pairsAdvance), feeding crc when given; count receives the
    // records that reached the file.
    int AppendRecords(const int32_t* values, const int32_t* pairValues, bool pairsAdvance, int requested,
                      Crc32c* crc, int& count);
    // Whether the unit has a channel switched on (kept for one Write).
    bool UnitHasActiveChannel(int unit) const;
    int EntryCount() const;

    std::unique_ptr<kx::CDataStream> m_dataFile;
    std::unique_ptr<kx::CDataStream> m_textFile;
    uint64_t m_recordCounter = 0;
    int32_t m_borrowedFiles = 0;  // file objects of another owner: none are lent here yet
    int32_t m_fileKind = kx::kFileKindNone;
    int m_mode = 1;
    std::wstring m_path;
    uint32_t m_openFlags = 0;
    CSettingParam* m_settings = nullptr;
    int32_t m_owner = 0;
    std::shared_ptr<CBufferRamEx<char>> m_buffers[2];
    std::vector<uint8_t> m_encodeBuffer;
    std::vector<int32_t> m_padded;  // the last record when the encoder takes more than the stride
    bool m_fromCsv = false;
    mutable std::vector<int8_t> m_activeUnits;  // -1 unknown, else 0 or 1
    bool m_cacheActiveUnits = false;
    bool m_indexOrder = true;  // decoders store each column's position (once per Read)

private:
    enum class EncodeForm { kStd, kErmak, kArvex, kHovra };
    enum PlanOp : uint8_t;
    // One step of a plan, with what it needs of the settings worked out.
    struct PlanStep {
        PlanOp op;
        uint8_t width;  // 0, 2 or 4
        int entry;
        int count;             // columns of a run (or passed over)
        int first = 0;         // an analog run's first entry in m_analogColumns
        int alarmNumber = -1;  // a pulse column's bit in the alarm words, -1 none
        bool pulseCounted = false;
        int64_t revolutions = -1;  // a pulse column's divisor and factor
        int64_t factor = -1;
    };
    int EncodeWith(EncodeForm form, const int32_t* values, uint8_t* out, int& length);
    // Makes the plan for the form unless the one held serves (within one Write).
    void PreparePlan(EncodeForm form);
    // count records of stride values each through the prepared plan; the position after their
    // bytes.
    uint8_t* EncodePlanned(const int32_t* values, int64_t stride, int count, uint8_t* out);
    // The form EncodeRecord's dispatch gives the model.
    static EncodeForm FormOfModel(int32_t model);
    void BuildPlan(EncodeForm form, std::vector<PlanStep>& plan);
    // An analog column of a run: its channel's limits, and whether the 32-bit
    // codes become the 16-bit ones first.
    struct AnalogColumn {
        kx::stChannelCheck check;
        bool shortSentinel = false;
    };
    std::vector<AnalogColumn> m_analogColumns;
    std::vector<PlanStep> m_plan;
    EncodeForm m_planForm = EncodeForm::kStd;
    bool m_planValid = false;
    // A run of stored columns of the plain decoder, one after the other in the record and in the
    // values: where it starts in the record, its first value's index, its columns, 32 bits each.
    struct DecodeColumn {
        int offset;
        int value;
        int count;
        bool wide;
    };
    std::vector<DecodeColumn> m_decodePlan;
    // The plan for records of the plain decoder; false when they take another decoder.
    bool PlainDecodePlan(int recordSize);
    void DecodePlanned(const uint8_t* bytes, int recordSize, int count, int32_t* values,
                       int64_t stride) const;
    // The common checks, positioning and clamping of Read and ReadRaw; the
    // bytes of count records or nullptr with count 0 (ok tells failure).
    const uint8_t* ReadRecordBytes(int64_t start, int& count, bool& ok);

    friend class CDataFileExQzw;
    friend class CDataFileExCsv;
};

// Binary data records (".QZV"): the base behaviour, a class of its own so
// the kind can be told by type.
class CDataFileExQzv : public CDataFileEx {};

// Min/max records (".QZW", ".DAT"): every column holds a pair of values.
class CDataFileExQzw : public CDataFileEx {
public:
    int Write(const int32_t* values, const int32_t* pairValues, int& count, int option) override;
    int ReadRaw(int64_t start, int& count, char* bytes) override;
    int EncodeRecordStd(const int32_t* values, const int32_t* pairValues, uint8_t* out, int& length) override;
    int EncodeRecordArvex(const int32_t* values, const int32_t* pairValues, uint8_t* out,
                          int& length) override;
    int EncodeRecordHovra(const int32_t* values, const int32_t* pairValues, uint8_t* out,
                          int& length) override;
    int EncodeRecordErmak(const int32_t* values, const int32_t* pairValues, uint8_t* out,
                          int& length) override;
    uint8_t* PutValue(int width, int32_t value, int32_t pairValue, uint8_t* out) override;
    int DecodeRecord(const uint8_t* bytes, int length, int32_t* values, int32_t* pairValues) override;
    int GetRecordSize() const override;
    bool CheckOutputs(const int32_t* values, const int32_t* pairValues) const override;

protected:
    int64_t EncodeBufferSize() const override;
    int ValuesTakenPerRecord() const override;
    int WriteStride() const override;

private:
    enum class PairForm { kStd, kArvex, kHovra };
    int EncodePairs(PairForm form, const int32_t* first, const int32_t* second, uint8_t* out, int& length);
};

// CSV text records: the kind's classes, for the users of the family.
#include "datafiles/DataFileExCsv.h"  // IWYU pragma: export
