// UI texts of the hub: the language file through CLanguageEx, and the date-format code.
#include "core/hub/DataEx.h"
#include "core/hub/LanguageEx.h"
#include "platform/Text.h"

std::wstring CDataEx::GetText(int id, int expand) const {
    if (id < kx::kFirstTextId || id > kx::kLastTextId || !m_pLanguage)
        return kx::FormatW(L"Error Code=%d", id);
    return m_pLanguage->GetText(id - 1, expand);
}

int CDataEx::GetTextId(const std::wstring& text) const {
    return m_pLanguage ? m_pLanguage->FindText(text) : -1;
}

int CDataEx::LoadLanguage(int language) {
    return m_pLanguage ? m_pLanguage->Load(language) : 0;
}

bool CDataEx::IsLanguageAvailable() const {
    return m_pLanguage && m_pLanguage->HasTexts();
}

std::wstring CDataEx::GetLanguageProblemText() const {
    if (IsLanguageAvailable()) return std::wstring();
    return L"The language file could not be read:\n" +
           (m_pLanguage ? m_pLanguage->GetPath() : std::wstring()) +
           L"\nTexts are shown as \"Error Code\" numbers. Reinstall the program to restore the file.";
}

std::wstring GetText(int id, int expand) {
    if (CDataEx* hub = kx::PeekDataEx()) return hub->GetText(id, expand);
    return kx::FormatW(L"Error Code=%d", id);
}

int kx::GetDateFormatCode() {
    CDataEx* hub = kx::PeekDataEx();
    if (hub == nullptr || hub->GetLanguage() == nullptr || !hub->GetLanguage()->HasTexts()) return 2;
    return hub->GetLanguage()->GetLanguage();
}
