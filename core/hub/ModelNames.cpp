#include "core/hub/ModelNames.h"

// Until the vocabulary library exports these tables the hub carries the rows it reads.
namespace {

const wchar_t* const kModelNames[] = {L"NOP",   L"Arvex",  L"Dulvo",  L"Hovra", L"Kelmar", L"Bortz", L"Ermak",
                                      L"Istel", L"Jorvan", L"Lumsar", L"Cimra", L"Fenzu",  L"MAX"};

struct NumberFormatRow {
  int language, decimalMark, delimiter;
};
const NumberFormatRow kNumberFormats[] = {{0, 0, 0}, {1, 1, 2}, {2, 1, 2}, {3, 2, 3}, {4, 2, 3},
                                          {5, 1, 2}, {6, 1, 2}, {7, 2, 3}, {8, 2, 3}, {9, 0, 0}};

const wchar_t* const kFileFormats[] = {L"NOP", L"QZV", L"CSV", L"QZN", L"CND", L"DAT", L"ACND", L"DSA", L"MAX"};

}  // namespace

int FindModelCodeInText(const std::wstring& text) {
  for (int code = 0; std::wstring(kModelNames[code]) != L"MAX"; ++code) {
    if (text.find(kModelNames[code]) != std::wstring::npos) return code;
  }
  return 0;
}

bool LookupNumberFormat(int language, int& decimalMark, int& delimiter) {
  for (const auto& row : kNumberFormats) {
    if (row.language == language) {
      decimalMark = row.decimalMark;
      delimiter = row.delimiter;
      return true;
    }
  }
  return false;
}

std::wstring FileFormatToken(int code) {
  if (code < 0 || code >= static_cast<int>(sizeof kFileFormats / sizeof kFileFormats[0])) return L"NOP";
  return kFileFormats[code];
}
