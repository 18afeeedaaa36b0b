// What the module exports, read from its export table: the PE export
// directory of the DLL on win32, the dynamic symbol table of the shared
// library natively. Exactly the object-model members of the two classes and
// the version functions (and, natively, the entry the loader calls).
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "host/framework/tModule.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <elf.h>
#endif

namespace nQVTest {
namespace {

// A name that can't be demangled is returned as it is, which lets the plain DllMain pass through
// to the comparison. The demangler allocates its result with malloc, so it is copied and then
// released with free.
std::string demangle(const std::string& name) {
  int status = 0;
  char* readable = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
  if (status != 0 || readable == nullptr) return name;
  std::string text(readable);
  std::free(readable);
  return text;
}

// Three version functions and eight members for each of the two classes: 3 + 2 * 8 = 19, the
// number the Windows test also expects in the table. The spelling must follow the demangler's,
// with const after the type, as in "unsigned long const*".
std::set<std::string> expectedExports() {
  std::set<std::string> names = {
      "nQV7730::getCurrentVersion(int&)",
      "nQV7730::getOldestCompatibleVersion(int&)",
      "nQV7730::compareVersion(tSSVersion const&, tSSVersion const&, int&, char const*)",
  };
  for (const std::string c : {"t7730Initializer", "t7730Finalizer"}) {
    const std::string q = "nQV7730::" + c;
    names.insert(q + "::___classID");
    names.insert(q + "::___CPPKRLCast(" + q + " const*, unsigned long const*)");
    names.insert(q + "::___CPPKRLCast(" + q + "*, unsigned long const*)");
    names.insert(q + "::___CPPKRLDynamicCast(unsigned long const*) const");
    names.insert(q + "::___CPPKRLDynamicCast(unsigned long const*)");
    names.insert(q + "::___KOMGetTObject()");
    names.insert(q + "::getClass(int&) const");
    names.insert(q + "::staticGetClass(int&)");
  }
  return names;
}

// Binary mode matters on Windows, where text mode would translate line ends and shift every
// offset. A file that can't be opened gives an empty vector, and the first call of at() then
// throws.
std::vector<char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The result points into the image and is valid only while that vector lives and keeps its buffer.
// Throwing on a short file makes the running test fail with a reason instead of reading past the
// end.
template <class T>
const T* at(const std::vector<char>& image, std::size_t offset) {
  if (offset + sizeof(T) > image.size()) throw std::runtime_error("truncated module file");
  return reinterpret_cast<const T*>(image.data() + offset);
}

#if defined(_WIN32)
// The module's image: PE32 headers, sections, and the mapping of virtual
// addresses to file offsets.
class tPeImage {
 public:
  // Follows the chain of headers: the DOS header's e_lfanew gives the offset of the PE headers,
  // and the section table comes right behind the optional header. The size of that header is read
  // from the file because it isn't fixed by the format.
  explicit tPeImage(const std::string& path) : _file(readFile(path)) {
    const IMAGE_DOS_HEADER* dos = at<IMAGE_DOS_HEADER>(_file, 0);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) throw std::runtime_error("no MZ header");
    _nt = at<IMAGE_NT_HEADERS32>(_file, dos->e_lfanew);
    if (_nt->Signature != IMAGE_NT_SIGNATURE) throw std::runtime_error("no PE header");
    _sections = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
        reinterpret_cast<const char*>(&_nt->OptionalHeader) + _nt->FileHeader.SizeOfOptionalHeader);
  }
  const IMAGE_NT_HEADERS32& headers() const { return *_nt; }
  // The index is one of the IMAGE_DIRECTORY_ENTRY constants. An entry with address 0 means that
  // the image has no such table, which callers check before they follow it.
  const IMAGE_DATA_DIRECTORY& directory(int index) const {
    return _nt->OptionalHeader.DataDirectory[index];
  }
  // Tables in the image refer to each other by their address once loaded, not by file offset, so
  // each reference has to be translated through its section. With a section at address 0x1000
  // whose data starts at offset 0x400, address 0x1234 becomes 0x1234 - 0x1000 + 0x400 = 0x634.
  // Only the part of a section that is stored in the file can be found; other addresses throw.
  template <class T>
  const T* atAddress(DWORD rva) const {
    for (WORD i = 0; i < _nt->FileHeader.NumberOfSections; ++i) {
      const IMAGE_SECTION_HEADER& s = _sections[i];
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + s.SizeOfRawData) {
        return at<T>(_file, rva - s.VirtualAddress + s.PointerToRawData);
      }
    }
    throw std::runtime_error("address outside every section");
  }
  std::string textAt(DWORD rva) const { return atAddress<char>(rva); }

 private:
  // The two pointers below lead into this buffer, so it must not change after construction.
  std::vector<char> _file;
  const IMAGE_NT_HEADERS32* _nt;
  const IMAGE_SECTION_HEADER* _sections;
};

TEST(ExportTable, DllIsA32BitDll) {
  tPeImage image(nQVHost::tModule::defaultPath());
  EXPECT_EQ(image.headers().FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
  // Confirms the 32-bit layout that tPeImage assumes when it reads the headers.
  EXPECT_EQ(image.headers().OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
  EXPECT_NE(image.headers().FileHeader.Characteristics & IMAGE_FILE_DLL, 0);
}

TEST(ExportTable, ExactlyTheNineteenNames) {
  tPeImage image(nQVHost::tModule::defaultPath());
  const IMAGE_DATA_DIRECTORY& entry = image.directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
  ASSERT_NE(entry.VirtualAddress, 0u);
  const IMAGE_EXPORT_DIRECTORY* exports =
      image.atAddress<IMAGE_EXPORT_DIRECTORY>(entry.VirtualAddress);
  // This counts functions exported by ordinal alone too, which the loop over names below can't
  // see.
  EXPECT_EQ(exports->NumberOfFunctions, 19u);
  // The names table is itself a list of addresses, so each entry needs a second translation before
  // its text can be read.
  const DWORD* names = image.atAddress<DWORD>(exports->AddressOfNames);
  std::set<std::string> found;
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) found.insert(demangle(image.textAt(names[i])));
  EXPECT_EQ(found, expectedExports());
}

TEST(ExportTable, ImportsThePlatformLibraries) {
  tPeImage image(nQVHost::tModule::defaultPath());
  const IMAGE_DATA_DIRECTORY& entry = image.directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
  ASSERT_NE(entry.VirtualAddress, 0u);
  std::set<std::string> libraries;
  // The import table carries no count; a descriptor filled with zeros ends it.
  for (const IMAGE_IMPORT_DESCRIPTOR* d =
           image.atAddress<IMAGE_IMPORT_DESCRIPTOR>(entry.VirtualAddress);
       d->Name != 0; ++d) {
    libraries.insert(image.textAt(d->Name));
  }
  for (const char* platform :
       {"QVOSLU.dll", "qvdiagu.dll", "qvkomu.dll", "qvhubu.dll", "qvslotmapu.dll"}) {
    EXPECT_EQ(libraries.count(platform), 1u) << platform;
  }
  // The C++ runtime is inside the module: nothing but the system besides.
  for (const std::string& library : libraries) {
    // Windows ignores case in library names and linkers spell them differently, so the closed list
    // is compared in lower case.
    std::string lower = library;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    EXPECT_TRUE(lower == "qvoslu.dll" || lower == "qvdiagu.dll" || lower == "qvkomu.dll" ||
                lower == "qvhubu.dll" || lower == "qvslotmapu.dll" || lower == "kernel32.dll" ||
                lower == "msvcrt.dll")
        << library;
  }
}
#else
TEST(ExportTable, ExactlyTheNamesAndTheEntry) {
  const std::vector<char> file = readFile(nQVHost::tModule::defaultPath());
  const Elf64_Ehdr* header = at<Elf64_Ehdr>(file, 0);
  ASSERT_EQ(std::memcmp(header->e_ident, ELFMAG, SELFMAG), 0);
  std::set<std::string> found;
  for (int i = 0; i < header->e_shnum; ++i) {
    // Steps by the entry size given in the header, as the format asks, and not by the size of the
    // structure.
    const Elf64_Shdr* section =
        at<Elf64_Shdr>(file, header->e_shoff + std::size_t(i) * header->e_shentsize);
    if (section->sh_type != SHT_DYNSYM) continue;
    // For a symbol table, sh_link is the index of the section holding its names; st_name is an
    // offset into that section.
    const Elf64_Shdr* strings =
        at<Elf64_Shdr>(file, header->e_shoff + std::size_t{section->sh_link} * header->e_shentsize);
    for (std::size_t s = 0; s < section->sh_size / sizeof(Elf64_Sym); ++s) {
      const Elf64_Sym* symbol = at<Elf64_Sym>(file, section->sh_offset + s * sizeof(Elf64_Sym));
      const unsigned binding = ELF64_ST_BIND(symbol->st_info);
      // Undefined symbols are imports, and local ones can't be linked against. Weak ones count as
      // exports because the loader resolves them like global ones, so a stray inline function or
      // template would show up here. The empty first entry of the table is undefined and drops out
      // as well.
      if (symbol->st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK)) continue;
      found.insert(demangle(at<char>(file, strings->sh_offset + symbol->st_name)));
    }
  }
  std::set<std::string> expected = expectedExports();
  // The entry has a plain C name and is needed in the dynamic table only on this platform.
  expected.insert("DllMain");
  EXPECT_EQ(found, expected);
}
#endif

}  // namespace
}  // namespace nQVTest
