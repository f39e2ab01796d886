// The real hexlor.dll: its export table and, with no driver on this machine, the open's failure.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

namespace {

class RealDll : public ::testing::Test {
protected:
    void SetUp() override {
        m_module = LoadLibraryW(L"real\\hexlor.dll");
        ASSERT_NE(m_module, nullptr) << GetLastError();
    }
    void TearDown() override {
        if (m_module) FreeLibrary(m_module);
    }
    FARPROC ByOrdinal(int ordinal) const { return GetProcAddress(m_module, MAKEINTRESOURCEA(ordinal)); }

    HMODULE m_module = nullptr;
};

using OpenFn = uint32_t(__stdcall*)();
using LastErrorFn = uint32_t(__stdcall*)();
using CloseFn = int32_t(__stdcall*)(uint32_t);
using ReadFn = int32_t(__stdcall*)(uint32_t, void*, uint32_t, uint32_t*, uint32_t);

template <class F>
F As(FARPROC p) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(p));
}

}  // namespace

TEST_F(RealDll, SevenUndecoratedExportsWithAlphabeticalOrdinals) {
    const char* names[] = {"Hexlor_CloseDevice",
                           "Hexlor_GetLastError",
                           "Hexlor_OpenDevice",
                           "Hexlor_ReadDevice",
                           "Hexlor_ReadDeviceEx",
                           "Hexlor_WriteDevice",
                           "Hexlor_WriteDeviceEx"};
    for (int i = 0; i < 7; ++i) {
        const FARPROC byName = GetProcAddress(m_module, names[i]);
        ASSERT_NE(byName, nullptr) << names[i];
        EXPECT_EQ(byName, ByOrdinal(i + 1)) << names[i];
    }
    EXPECT_EQ(ByOrdinal(8), nullptr);
    EXPECT_EQ(GetProcAddress(m_module, "Hexlor_OpenDevice@0"), nullptr);
    EXPECT_EQ(GetProcAddress(m_module, "HexlorSim_AddDevice"), nullptr);

    // Exactly seven entries in the export directory.
    const auto* base = reinterpret_cast<const uint8_t*>(m_module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    EXPECT_EQ(exports->NumberOfNames, 7u);
    EXPECT_EQ(exports->NumberOfFunctions, 7u);
    EXPECT_EQ(exports->Base, 1u);
}

TEST_F(RealDll, WithoutTheDriverTheOpenFailsWith1167) {
    const auto open = As<OpenFn>(ByOrdinal(3));
    const auto lastError = As<LastErrorFn>(ByOrdinal(2));
    const auto close = As<CloseFn>(ByOrdinal(1));
    const auto read = As<ReadFn>(ByOrdinal(4));
    SetLastError(0);
    EXPECT_EQ(open(), 0u);
    EXPECT_EQ(lastError(), 1167u);
    EXPECT_EQ(GetLastError(), 1167u);

    // Per thread: another thread's failure does not change this thread's code.
    std::thread other([&] {
        EXPECT_EQ(close(129), 0);
        EXPECT_EQ(lastError(), 6u);
        uint32_t got = 99;
        char byte;
        EXPECT_EQ(read(0, &byte, 1, &got, 10), 0);
        EXPECT_EQ(got, 0u);
        EXPECT_EQ(lastError(), 6u);
    });
    other.join();
    EXPECT_EQ(lastError(), 1167u);
}

TEST(RealDllLoading, AThreadStartedBeforeTheLoadGetsItsCodeCellOnFirstUse) {
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HMODULE module = nullptr;
    uint32_t seenBefore = 99, seenAfter = 99;
    std::thread early([&] {
        WaitForSingleObject(go, INFINITE);
        const auto lastError = As<LastErrorFn>(GetProcAddress(module, "Hexlor_GetLastError"));
        const auto close = As<CloseFn>(GetProcAddress(module, "Hexlor_CloseDevice"));
        seenBefore = lastError();
        close(0);
        seenAfter = lastError();
    });
    module = LoadLibraryW(L"real\\hexlor.dll");
    ASSERT_NE(module, nullptr);
    SetEvent(go);
    early.join();
    EXPECT_EQ(seenBefore, 0u);
    EXPECT_EQ(seenAfter, 6u);
    FreeLibrary(module);
    CloseHandle(go);
}
