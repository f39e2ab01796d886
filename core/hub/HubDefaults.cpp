#include "core/hub/HubDefaults.h"

#include "core/hub/DataEx.h"
#include "core/util/Clock.h"
#include "core/util/EncodedText.h"
#include "core/util/ProgramFolders.h"
#include "core/util/TextUtil.h"

stSystemTime kx::GetLocalTimeNow() {
    if (CDataEx* hub = kx::PeekDataEx()) return hub->GetPlatform()->GetLocalTime();
    return LocalTimeNow();
}

kx::DateOrder kx::CurrentDateOrder() {
    return DateOrderOf(kx::GetDateFormatCode());
}

std::wstring AppendDateStamp(const std::wstring& text, const stSystemTime* time) {
    return AppendDateStamp(text, time ? *time : kx::GetLocalTimeNow(), kx::CurrentDateOrder());
}

std::wstring MakeUnitFilePrefix(const std::wstring& text, const stSystemTime* time, int unitIndex) {
    return MakeUnitFilePrefix(text, time ? *time : kx::GetLocalTimeNow(), unitIndex, kx::CurrentDateOrder());
}

int MakeAutoDataFileName(std::wstring& folder, int kind, int unitIndex, const std::wstring& prefix) {
    return MakeAutoDataFileName(
        folder, kind, unitIndex, prefix, kx::GetLocalTimeNow(), kx::CurrentDateOrder());
}

std::wstring MakeDatedFileName(int kind, const stSystemTime& time) {
    return MakeDatedFileName(kind, time, kx::CurrentDateOrder());
}

std::wstring FormatShortDateParts(const stSystemTime& time) {
    return FormatShortDateParts(time, kx::CurrentDateOrder());
}

std::wstring MakeArchiveName() {
    return MakeArchiveName(kx::GetLocalTimeNow(), kx::CurrentDateOrder());
}

std::wstring FormatDateTimeBySetting(const stSystemTime& time) {
    return kx::FormatDateTimeForCode(time, kx::GetDateFormatCode());
}

int32_t kx::GetProtectedTextOffset() {
    if (CDataEx* hub = kx::PeekDataEx()) {
        if (const AppSettingsRecord* record = hub->GetIniFile()) {
            if (record->ProtectedTextOffset >= 100 && record->ProtectedTextOffset <= 999)
                return record->ProtectedTextOffset;
        }
    }
    return kx::kDefaultProtectedTextOffset;
}

std::wstring EncodeProtectedText(const std::wstring& text) {
    return EncodeProtectedText(text, kx::GetProtectedTextOffset());
}

std::wstring DecodeProtectedText(const std::wstring& text) {
    return DecodeProtectedText(text, kx::GetProtectedTextOffset());
}
