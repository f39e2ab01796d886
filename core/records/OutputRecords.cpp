/*
 * Copying of the analog-output records and setters for their playback paths; the channel copy is
 * written out by hand because a unique_ptr generator cannot be copied member by member.
 */
#include "core/records/OutputRecords.h"

#include "core/records/DataColumn.h"

stOutputCh& stOutputCh::operator=(const stOutputCh& o) {
    if (this == &o) return *this;
    // The copy constructor also runs through this list, so a field added to the class and left out
    // here is lost in both kinds of copy.
    waveform = o.waveform;
    sourceChannel = o.sourceChannel;
    sourceUnit = o.sourceUnit;
    sourceIndex = o.sourceIndex;
    sourceOrder = o.sourceOrder;
    for (int i = 0; i < 6; ++i) values[i] = o.values[i];
    range = o.range;
    filter = o.filter;
    outputWord = o.outputWord;
    fileColumn = o.fileColumn;
    // One owner per generator: the copy gets a clone of its own.
    generator = o.generator ? o.generator->Clone() : nullptr;
    return *this;
}

stOutput::stOutput() : firstPath(L"\\RAM\\InternalRAM") {}
stOutput::~stOutput() = default;
stOutput::stOutput(const stOutput& o) = default;
stOutput& stOutput::operator=(const stOutput& o) = default;

void SetOutputFileFirstPath(stOutput& out, const std::wstring& path) {
    out.firstPath = path;
}

void SetOutputFileSecondPath(stOutput& out, const std::wstring& path) {
    out.secondPath = path;
}

void SetOutputFileSourcePath(stOutput& out, const std::wstring& path) {
    // Source 2 is the logger file; any other value, the default 1 included, writes secondPath.
    if (out.fileSource == 2)
        out.firstPath = path;
    else
        out.secondPath = path;
}

void CopyTwentyTextRecord(stTextBlock& to, const stTextBlock& from) {
    if (&to == &from) return;
    to = from;
}
