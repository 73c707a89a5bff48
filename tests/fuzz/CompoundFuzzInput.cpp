/*
 * Reads one fuzz input as a compound file, writes it and reads it again. The two reads must hold
 * the same tree of storages and streams, and a second write must match the first byte for byte.
 * When a stream named Contents exists, it goes through both the document and the catalogue fuzz
 * inputs, each under its own string table.
 */
#include "tests/fuzz/CompoundFuzzInput.h"

#include "tests/fuzz/CatalogueFuzzInput.h"
#include "tests/fuzz/DocumentFuzzInput.h"
#include "tests/fuzz/FuzzStart.h"

#include "framework/CompoundFile.h"
#include "framework/ProgramFolder.h"
#include "resources/StringTables.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

[[noreturn]] void Stop(const char* what) {
    std::fprintf(stderr, "compound fuzz: %s\n", what);
    std::abort();
}

// Recursive, with children compared in order; the class id counts only for storages.
bool SameTree(const fw::CCompoundFile::CEntry& a, const fw::CCompoundFile::CEntry& b) {
    if (a.name != b.name || a.storage != b.storage || a.data != b.data ||
        a.children.size() != b.children.size())
        return false;
    if (a.storage && a.classId != b.classId)
        return false;
    for (size_t i = 0; i < a.children.size(); ++i) {
        if (!SameTree(a.children[i], b.children[i]))
            return false;
    }
    return true;
}

} // namespace

void RunCompoundFuzzInput(const uint8_t* data, size_t size) {
    fw::CCompoundFile file;
    try {
        file = fw::CCompoundFile::FromBytes(std::vector<uint8_t>(data, data + size), "fuzz.tv2");
    } catch (const fw::CCompoundFileException&) {
        return;
    }
    // What the programs write back of a file they read: every storage and
    // stream as it was.
    std::vector<uint8_t> written;
    fw::CCompoundFile back;
    try {
        written = file.ToBytes();
        back = fw::CCompoundFile::FromBytes(written, "fuzz.tv2");
    } catch (const fw::CCompoundFileException& e) {
        std::fprintf(stderr, "compound fuzz: %s\n", e.what());
        Stop("a compound file read is not written and read back");
    }
    // The root's own name is the format's, whatever the file said.
    back.Root().name = file.Root().name;
    if (!SameTree(file.Root(), back.Root()))
        Stop("a compound file reads back different");
    // Compared with the first write, not the input, whose layout may differ.
    if (back.ToBytes() != written)
        Stop("a compound file writes different the second time");

    const std::vector<uint8_t>* contents = file.FindStream("Contents");
    if (!contents)
        return;
    // Registering replaces the one table held, so each reader's table is put in just before it
    // runs.
    RegisterTovarineStrings();
    RunDocumentFuzzInput(contents->data(), contents->size());
    RegisterZedezuziStrings();
    RunCatalogueFuzzInput(contents->data(), contents->size());
}

// No string table here; each Contents stream registers the one it needs.
void StartCompoundFuzzTarget(int* argc, char*** argv) {
    StartOffscreenGuiApplication(argc, argv);
    fw::ForceCLocale();
}
