#pragma once
// Folders of the source tree that some tests read. A program that reads one gets a small unit of its
// own defining it (kx_source_folder in cmake/KxBuild.cmake): only that unit's compile names the
// clone's path, so every other unit of the program comes from the compiler cache in a fresh clone.
// Each answers the folder with a closing separator, as Wine sees it in the Windows builds.

namespace kx::test {

const wchar_t* UikitResFolder();        // the shipped Res folder (uikit test support)
const wchar_t* HubResFolder();          // the shipped Res folder (core_hub_tests)
const wchar_t* FileheaderTestFolder();  // fileheader/tests (kx_fileheader_test)
const wchar_t* DatafilesSeedFolder();   // datafiles/fuzz/corpus (kx_datafiles_test)
const wchar_t* PagesResFolder();        // the shipped Res folder (pages_tests)

}  // namespace kx::test
