/*
 * Reads and writes OLE compound files through libgsf, keeping the whole tree of storages and
 * streams in memory as CEntry nodes under one root entry. Load reads a file's bytes, and FromBytes
 * parses them with a recursive reader that copies every stream's data into its entry while
 * bounding nesting depth and total stream size. ToBytes walks the same tree to build a new
 * compound file in memory, and Save writes those bytes out through WriteFileSafely. Lookup,
 * replacement and removal act only on the root's direct children and match names regardless of
 * case.
 */
#include "CompoundFile.h"

#include "Archive.h"
#include "Combo.h"
#include "SafeFile.h"

#include <QFile>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

namespace fw {

namespace {

// Storages nest no deeper than this; a damaged directory cannot make the
// reader recurse without end.
constexpr int kMaxDepth = 64;

// What a file is read by beyond the size it told.
constexpr size_t kReadStep = 64 * 1024;

// Initialises libgsf once per process, whichever thread calls first; FromBytes and ToBytes both
// call it before any library call.
void InitGsf() {
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        // A damaged file is reported to the user by the caller; the library's
        // own complaints about it would only clutter the terminal.
        for (const char* domain : {"libgsf", "libgsf:msole"})
            g_log_set_handler(
                domain,
                static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING |
                                            G_LOG_LEVEL_MESSAGE),
                [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    });
}

// Deleter that drops the reference a libgsf call returned, so each GPtr owns exactly one
// reference.
struct GObjectUnref {
    void operator()(void* object) const {
        if (object)
            g_object_unref(object);
    }
};
template <class T> using GPtr = std::unique_ptr<T, GObjectUnref>;

// Turns a GError into text and frees it. With no error, or an error without a message, the
// fallback text is returned, and the caller never holds the GError afterwards.
std::string TakeError(GError* error, const char* otherwise) {
    if (!error)
        return otherwise;
    std::string text = error->message ? error->message : otherwise;
    g_error_free(error);
    return text;
}

// True when all 16 bytes are zero; WriteStorage and ToBytes set a class id only when this is
// false.
bool IsZero(const std::array<uint8_t, 16>& id) {
    return std::all_of(id.begin(), id.end(), [](uint8_t b) { return b == 0; });
}

// Copies a parsed compound file into CEntry nodes, depth first. One reader serves one file,
// because m_total sums every stream read so far against that file's size.
class CReader {
public:
    CReader(const std::string& path, size_t fileSize) : m_path(path), m_fileSize(fileSize) {}

    // Fills entry's class id and children from dir and throws on a depth beyond kMaxDepth, an
    // unreadable child or an oversized stream. Example: the root is depth 0, so a storage 65
    // levels below it fails.
    void ReadStorage(GsfInfile* dir, CCompoundFile::CEntry& entry, int depth) {
        if (depth > kMaxDepth)
            Fail("its storages are nested too deeply");
        if (GSF_IS_INFILE_MSOLE(dir))
            gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(dir), entry.classId.data());
        int count = gsf_infile_num_children(dir);
        for (int i = 0; i < count; ++i) {
            const char* name = gsf_infile_name_by_index(dir, i);
            GPtr<GsfInput> child(gsf_infile_child_by_index(dir, i));
            if (!child)
                Fail("the entry \"" + std::string(name ? name : "") + "\" cannot be read");
            CCompoundFile::CEntry item;
            item.name = name ? name : "";
            // A count of -1 marks a stream, whether the child is no GsfInfile or reports no child
            // list; a count of 0 is an empty storage and is kept as one.
            int grandChildren =
                GSF_IS_INFILE(child.get()) ? gsf_infile_num_children(GSF_INFILE(child.get())) : -1;
            if (grandChildren >= 0) {
                item.storage = true;
                ReadStorage(GSF_INFILE(child.get()), item, depth + 1);
            } else {
                ReadStream(child.get(), item);
            }
            entry.children.push_back(std::move(item));
        }
    }

private:
    void ReadStream(GsfInput* input, CCompoundFile::CEntry& item) {
        // gsf_input_size is negative on failure, and the check below rejects that before any cast
        // to size_t.
        gsf_off_t size = gsf_input_size(input);
        // The streams of a sound file lie in distinct parts of it, so
        // together they are never larger than the file: a larger size is
        // damage, and nothing is allocated for it.
        if (size < 0 || static_cast<uint64_t>(size) > m_fileSize - m_total)
            Fail("the stream \"" + item.name + "\" is larger than the file");
        // m_total never exceeds m_fileSize here, so the subtraction in the check cannot wrap.
        // Example: in a 1000-byte file whose streams so far total 900, the next stream may be at
        // most 100 bytes.
        m_total += static_cast<size_t>(size);
        // Sized before the read so the library writes straight into the vector's buffer; a
        // zero-size stream makes no read.
        item.data.resize(static_cast<size_t>(size));
        if (size > 0 && !gsf_input_read(input, static_cast<size_t>(size), item.data.data()))
            Fail("the stream \"" + item.name + "\" cannot be read");
    }

    // Every damage case ends here, so all messages share one prefix and name the file's path.
    [[noreturn]] void Fail(const std::string& why) const {
        throw CCompoundFileException(m_path, "The file is damaged: " + why + ".");
    }

    std::string m_path;
    // Bytes in the whole file: the ceiling for the sum of all stream sizes.
    size_t m_fileSize;
    // Running sum of the sizes of the streams read so far.
    size_t m_total = 0;
};

// Writes entry's children into dir in their stored order, recursing into storages. Each child is
// closed before the next is made, a failed write or close throws, and path only labels errors.
void WriteStorage(GsfOutfile* dir, const CCompoundFile::CEntry& entry, const std::string& path) {
    for (const CCompoundFile::CEntry& item : entry.children) {
        GPtr<GsfOutput> out(gsf_outfile_new_child(dir, item.name.c_str(), item.storage));
        if (!out)
            throw CCompoundFileException(path, "The entry \"" + item.name + "\" cannot be made.");
        bool ok = true;
        if (item.storage) {
            // Set while the storage is still open, before its children are written.
            if (!IsZero(item.classId) && GSF_IS_OUTFILE_MSOLE(out.get()))
                gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(out.get()), item.classId.data());
            WriteStorage(GSF_OUTFILE(out.get()), item, path);
        } else if (!item.data.empty()) {
            ok = gsf_output_write(out.get(), item.data.size(), item.data.data());
        }
        // Close runs whether or not the write succeeded; either failure throws.
        if (!gsf_output_close(out.get()) || !ok)
            throw CCompoundFileException(path,
                                         "The stream \"" + item.name + "\" cannot be written.");
    }
}

// Searches dir's direct children only, ignoring case, and returns the first match, stream or
// storage, or null.
CCompoundFile::CEntry* FindChild(CCompoundFile::CEntry& dir, const std::string& name) {
    for (CCompoundFile::CEntry& item : dir.children) {
        if (EqualsNoCase(item.name, name))
            return &item;
    }
    return nullptr;
}

} // namespace

// what() joins path and reason on two lines, while Reason() keeps the reason alone so it can be
// rethrown under another path.
CCompoundFileException::CCompoundFileException(const std::string& path, const std::string& reason)
    : std::runtime_error(path + "\n" + reason), m_path(path), m_reason(reason) {}

// A new file is an empty root storage.
CCompoundFile::CCompoundFile() {
    m_root.storage = true;
    m_root.name = "Root Entry";
}

CCompoundFile CCompoundFile::Load(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw CCompoundFileException(path, file.errorString().toStdString());
    // Read straight into the bytes that are parsed, not through a copy: a
    // project's file is megabytes.
    auto read = [&](uint8_t* at, size_t room) {
        qint64 got = file.read(reinterpret_cast<char*>(at), static_cast<qint64>(room));
        if (got < 0 || file.error() != QFileDevice::NoError)
            throw CCompoundFileException(path, file.errorString().toStdString());
        return static_cast<size_t>(got);
    };
    // A negative size gives an empty buffer; the whole file then comes through the stepped loop
    // below.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<qint64>(file.size(), 0)));
    size_t filled = 0;
    // A short read is repeated until the buffer is full; a zero read ends early, and the buffer is
    // cut to what arrived.
    while (filled < bytes.size()) {
        size_t got = read(bytes.data() + filled, bytes.size() - filled);
        if (got == 0)
            break;
        filled += got;
    }
    bytes.resize(filled);
    // A file that grew meanwhile, or tells no size, is read to its end.
    std::vector<uint8_t> more(kReadStep);
    // Reads in 64 KiB steps until read returns zero. Example: a file told as 100 KiB that has
    // grown to 150 KiB ends with one 50 KiB step and then a zero read.
    while (size_t got = read(more.data(), more.size()))
        bytes.insert(bytes.end(), more.begin(), more.begin() + static_cast<std::ptrdiff_t>(got));
    return FromBytes(bytes, path);
}

// The memory input neither copies nor frees bytes (the FALSE argument), so bytes must outlive
// input and root; both GPtrs release them before return, and entries hold copies.
CCompoundFile CCompoundFile::FromBytes(const std::vector<uint8_t>& bytes, const std::string& path) {
    InitGsf();
    GPtr<GsfInput> input(
        gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()), FALSE));
    if (!input)
        throw CCompoundFileException(path, "The file cannot be read.");
    GError* error = nullptr;
    // The GError is filled only on failure, but it is freed below either way.
    GPtr<GsfInfile> root(gsf_infile_msole_new(input.get(), &error));
    if (!root)
        throw CCompoundFileException(
            path, "The file is not a document of this program (not a compound file: " +
                      TakeError(error, "unknown format") + ").");
    if (error)
        g_error_free(error);
    CCompoundFile file;
    // The reader's ceiling is the whole byte count.
    CReader(path, bytes.size()).ReadStorage(root.get(), file.m_root, 0);
    return file;
}

// Builds the compound file in a memory output and copies its bytes out; nothing touches disk, so
// errors name "(memory)" as the path.
std::vector<uint8_t> CCompoundFile::ToBytes() const {
    InitGsf();
    const std::string path = "(memory)";
    GPtr<GsfOutput> sink(gsf_output_memory_new());
    GPtr<GsfOutfile> root(gsf_outfile_msole_new(sink.get()));
    if (!sink || !root)
        throw CCompoundFileException(path, "The file cannot be made.");
    if (!IsZero(m_root.classId))
        gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(root.get()), m_root.classId.data());
    WriteStorage(root.get(), m_root, path);
    // Closing the root writes the directory and header, so size and bytes are read only after it.
    if (!gsf_output_close(GSF_OUTPUT(root.get())))
        throw CCompoundFileException(path, "The file cannot be written.");
    gsf_off_t size = gsf_output_size(sink.get());
    const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
    std::vector<uint8_t> bytes;
    if (data && size > 0)
        bytes.assign(data, data + size);
    return bytes;
}

// Errors from either step are rethrown under the target path, keeping only their reason.
void CCompoundFile::Save(const std::string& path) const {
    std::vector<uint8_t> bytes;
    try {
        bytes = ToBytes();
    } catch (const CCompoundFileException& e) {
        throw CCompoundFileException(path, e.Reason());
    }
    try {
        WriteFileSafely(path, bytes);
    } catch (const CSafeFileException& e) {
        throw CCompoundFileException(path, e.Reason());
    }
}

// Looks only at streams directly under the root; a storage with a matching name is passed over.
const std::vector<uint8_t>* CCompoundFile::FindStream(const std::string& name) const {
    for (const CEntry& item : m_root.children) {
        if (!item.storage && EqualsNoCase(item.name, name))
            return &item.data;
    }
    return nullptr;
}

// The const search returns a pointer into this object's own entries, so removing const gives write
// access to them.
std::vector<uint8_t>* CCompoundFile::FindStream(const std::string& name) {
    return const_cast<std::vector<uint8_t>*>(std::as_const(*this).FindStream(name));
}

// An existing root child with the name, stream or storage, becomes a stream: its class id and
// children are dropped and the new spelling replaces the old. Otherwise the stream is appended
// last, which is also where it is written.
void CCompoundFile::SetStream(const std::string& name, std::vector<uint8_t> data) {
    CEntry* item = FindChild(m_root, name);
    if (!item) {
        m_root.children.emplace_back();
        item = &m_root.children.back();
    }
    item->name = name;
    item->storage = false;
    item->classId = {};
    item->children.clear();
    item->data = std::move(data);
}

// Removes the first root child whose name matches regardless of case, together with everything
// under it; returns false when none matches.
bool CCompoundFile::RemoveEntry(const std::string& name) {
    auto it = std::find_if(m_root.children.begin(), m_root.children.end(),
                           [&](const CEntry& item) { return EqualsNoCase(item.name, name); });
    if (it == m_root.children.end())
        return false;
    m_root.children.erase(it);
    return true;
}

// Storing always writes a count of zero; loading accepts only zero, and any other count fails the
// archive.
void SerializeEmbeddedItems(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(0);
        return;
    }
    if (ar.ReadCount() != 0)
        ar.Fail(
            CArchiveException::embeddedObjects,
            "The file holds embedded objects of other programs, which this program cannot open.");
}

} // namespace fw
