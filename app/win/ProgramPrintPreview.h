// The print preview: the pages of one print, made as metafiles of the default printer's page (A4 at
// 300 dpi without a printer) and shown one at a time with Print, Previous, Next and Close.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/view/ViewSystem.h"

class CDataEx;

namespace kx {

class CPrintPreviewWindow {
public:
    // view: the view's window (Print sends it the print command; its frame owns the preview).
    CPrintPreviewWindow(HWND view, CDataEx* hub);
    ~CPrintPreviewWindow();
    CPrintPreviewWindow(const CPrintPreviewWindow&) = delete;
    CPrintPreviewWindow& operator=(const CPrintPreviewWindow&) = delete;

    // The job whose pages the window shows when it ends (base: the page files' stem); null when none
    // can be made.
    std::unique_ptr<IPrintJob> BeginJob(const std::wstring& base, const std::wstring& documentName);
    HWND GetHandle() const { return m_window; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    int CurrentPage() const { return m_current; }

    // The buttons' command ids.
    static constexpr int kPrintButton = 101;
    static constexpr int kPreviousButton = 102;
    static constexpr int kNextButton = 103;
    static constexpr int kCloseButton = 104;

private:
    class CJob;
    void Open(const std::vector<std::wstring>& files, SIZE page);
    void ShowPage(int page);
    void Paint(HDC dc);
    void FreePages();
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_view;
    CDataEx* m_hub;
    HWND m_window = nullptr;
    std::wstring m_documentName;
    std::vector<std::wstring> m_files;
    std::vector<HENHMETAFILE> m_pages;
    SIZE m_page{0, 0};
    int m_current = 0;
};

}  // namespace kx
