// The project file: a compound file whose "Contents" stream holds the
// project's archive. The document opens and saves through these, so that
// what it writes to disk and reads back is the model's alone.

#include "CTovarineDocData.h"

#include "framework/Archive.h"
#include "framework/CompoundFile.h"

#include <string>
#include <utility>
#include <vector>

fw::CCompoundFile CTovarineDocData::DoReadProjectFile(const std::string& path) {
    fw::CCompoundFile file = fw::CCompoundFile::Load(path);
    if (!file.FindStream("Contents"))
        throw fw::CArchiveException(fw::CArchiveException::generic,
                                    "The file holds no project (no \"Contents\" stream).");
    return file;
}

void CTovarineDocData::DoLoadProject(fw::CCompoundFile& file) {
    std::vector<uint8_t>* contents = file.FindStream("Contents");
    if (!contents)
        throw fw::CArchiveException(fw::CArchiveException::generic,
                                    "The file holds no project (no \"Contents\" stream).");
    // The project is read from the stream once and a save writes it anew:
    // the bytes go to the archive.
    fw::CArchive ar = fw::CArchive::ForLoading(std::move(*contents));
    Serialize(ar);
    // A stream with more than the project in it was not written by this
    // program's format.
    if (ar.Remaining() != 0)
        throw fw::CArchiveException(
            fw::CArchiveException::generic,
            "The file holds more than a project: " + std::to_string(ar.Remaining()) +
                " bytes follow the project's data.");
}

fw::CCompoundFile CTovarineDocData::DoSaveProject(fw::CCompoundFile file, const std::string& path) {
    fw::CArchive ar = fw::CArchive::ForStoring();
    Serialize(ar);
    file.SetStream("Contents", ar.Bytes());
    file.Save(path);
    return file;
}
