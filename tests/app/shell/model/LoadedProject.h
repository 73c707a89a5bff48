#pragma once

// Storing and loading a project's "Contents" stream as the document does,
// for the tests that patch a stored number and read what loading says.

#include "app/shell/model/CObjElement.h"
#include "app/shell/model/CObjElementList.h"
#include "app/shell/model/CTovarineDocData.h"
#include "framework/Archive.h"
#include "framework/CompoundFile.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace tvtest {

inline std::vector<uint8_t> StoreProject(CTovarineDocData& doc) {
    fw::CArchive ar = fw::CArchive::ForStoring();
    doc.Serialize(ar);
    return ar.Bytes();
}

// The message of the load into doc, or "" when the project opened whole.
inline std::string LoadMessage(CTovarineDocData& doc, const std::vector<uint8_t>& bytes) {
    fw::CArchive ar = fw::CArchive::ForLoading(bytes);
    try {
        doc.Serialize(ar);
    } catch (const fw::CArchiveException& e) {
        return e.what();
    }
    return ar.Remaining() == 0 ? "" : "bytes left over";
}

inline std::string LoadMessage(const std::vector<uint8_t>& bytes) {
    CTovarineDocData doc;
    return LoadMessage(doc, bytes);
}

// The element of that name (a loaded project's elements are new objects),
// or null.
inline CObjElement* ElementNamed(const CTovarineDocData& doc, const std::string& name) {
    CObjElementList all;
    doc.CollectElements(all);
    for (CObjElement* e : all)
        if (e->GetName() == name)
            return e;
    return nullptr;
}

// The "Contents" stream of a sample of examples/.
inline std::vector<uint8_t> SampleContents(const std::string& name) {
    const std::string path = std::string(TV_SOURCE_DIR) + "/examples/" + name;
    fw::CCompoundFile file = fw::CCompoundFile::Load(path);
    const std::vector<uint8_t>* contents = file.FindStream("Contents");
    if (!contents)
        throw std::runtime_error(path + " has no \"Contents\" stream");
    return *contents;
}

} // namespace tvtest
