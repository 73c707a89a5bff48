/*
 * Implements the archive declared in Archive.h: a name-keyed class registry, bounds-checked reads
 * and growing writes of little-endian numbers, counted strings and counts with escaped long forms,
 * and object and class records. When storing, classes and objects share one numbering from 1 in
 * m_storeMap, so a second sight of either is written as a back-reference tag. When loading,
 * m_loadArray rebuilds the same numbering, because every new class or object takes the next
 * m_nMapCount and pushes one entry. Any failure marks the archive failed, and CheckLoading and
 * Need then refuse every later read. When an observer is set, it is told of each read just before
 * the read is made.
 */
#include "Archive.h"

#include "Ansi.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>

namespace fw {

namespace {

// Tag 0 is the null object; ReadClassTag hands it back as object index 0.
constexpr uint16_t wNullTag = 0;
// Starts a new class record: schema, name length and name follow.
constexpr uint16_t wNewClassTag = 0xFFFF;
// In a 16-bit tag, the high bit marks a class reference rather than an object index.
constexpr uint16_t wClassTag = 0x8000;
// The same class-reference bit in the 32-bit escaped tag.
constexpr uint32_t dwBigClassTag = 0x80000000u;
// A 16-bit tag of this value says a 32-bit tag follows, for indexes too big for 15 bits.
constexpr uint16_t wBigObjectTag = 0x7FFF;
// CheckMapCount fails once m_nMapCount reaches this value.
constexpr uint32_t nMaxMapCount = 0x3FFFFFFE;

// ReadLE and WriteLE copy a number's native bytes, so the file's little-endian layout holds only
// on a little-endian host.
static_assert(std::endian::native == std::endian::little, "archive code assumes little-endian");

// This is a function-local static, so it is built on first use, which may come from a
// namespace-scope FW_IMPLEMENT_SERIAL registration in another translation unit during static
// initialisation.
std::map<std::string, const CRuntimeClass*>& Registry() {
    static std::map<std::string, const CRuntimeClass*> registry;
    return registry;
}

// The mutex is built on first use for the same reason as the registry.
std::mutex& RegistryMutex() {
    static std::mutex m;
    return m;
}

} // namespace

CArchiveException::CArchiveException(Cause cause, const std::string& message)
    : std::runtime_error(message), m_cause(cause) {}

void CObject::Serialize(CArchive&) {}

void RegisterRuntimeClass(const CRuntimeClass* cls) {
    std::lock_guard lock(RegistryMutex());
    // A second class registered under the same name replaces the first; the name pointer is stored
    // as the key's copy, and the class pointer is kept as given.
    Registry()[cls->m_lpszClassName] = cls;
}

// Returns null for an unknown name; ReadClassTag turns that into badClass.
const CRuntimeClass* FindRuntimeClass(const std::string& name) {
    std::lock_guard lock(RegistryMutex());
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

// Copies the current NamedPart names because the parts are gone by the time GetNonFiniteName is
// asked. At depth 6 only the outer 4 are kept.
void CArchive::WatchedRead(const char* name) {
    m_watchedName = name;
    m_watchedDepth = std::min(m_partDepth, kMaxParts);
    std::copy(m_parts, m_parts + m_watchedDepth, m_watchedParts);
}

CArchive::CArchive(Mode mode, std::vector<uint8_t> bytes)
    : m_mode(mode), m_buffer(std::move(bytes)) {}

CArchive CArchive::ForStoring() {
    return CArchive(store, {});
}

CArchive CArchive::ForLoading(std::vector<uint8_t> bytes) {
    return CArchive(load, std::move(bytes));
}

void CArchive::Fail(CArchiveException::Cause cause, const std::string& message) {
    // Set before throwing, so any later read is refused by CheckLoading or Need.
    m_failed = true;
    throw CArchiveException(cause, message);
}

void CArchive::CheckLoading() {
    // Mode misuse is thrown directly, not through Fail, so it does not mark the archive failed.
    if (m_mode != load)
        throw CArchiveException(CArchiveException::writeOnly,
                                "Tried to read from an archive that is being written.");
    if (m_failed)
        throw CArchiveException(CArchiveException::generic,
                                "The file is damaged: nothing can be read after the first error.");
}

void CArchive::CheckStoring() {
    if (m_mode != store)
        throw CArchiveException(CArchiveException::readOnly,
                                "Tried to write to an archive that is being read.");
}

void CArchive::Refuse(size_t size, const char* what) {
    CheckLoading();
    // This is reached only from Need after an inline check failed; CheckLoading has already raised
    // a mode or failure error, so only a short buffer gets here. For example, needing 4 bytes at
    // byte 10 with 2 left gives that position and both sizes in the message.
    if (Remaining() < size)
        Fail(CArchiveException::endOfFile,
             "The file is damaged or incomplete: it ends while reading " + std::string(what) +
                 " at byte " + std::to_string(m_pos) + " (" + std::to_string(size) +
                 " bytes needed, " + std::to_string(Remaining()) + " left).");
}

void CArchive::Write(const void* data, size_t size) {
    CheckStoring();
    const size_t at = m_buffer.size();
    if (m_buffer.capacity() - at < size) {
        // Grown in large steps: a project of a few megabytes is written in
        // a few thousand small pieces, and each reallocation of a buffer that
        // size goes to fresh pages.
        constexpr size_t kFirstChunk = 64 * 1024;
        // Empty buffer, 2 bytes: reserve 64 KiB. A full 64 KiB buffer, 10 bytes: reserve 128 KiB.
        // A block larger than double the capacity: reserve exactly at + size.
        m_buffer.reserve(std::max({kFirstChunk, 2 * m_buffer.capacity(), at + size}));
    }
    // Appended, not zeroed first and copied over.
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_buffer.insert(m_buffer.end(), bytes, bytes + size);
}

void CArchive::Tell(CArchiveReadObserver::Kind kind, size_t size) {
    // The observer is told only when the read will succeed, so it never hears of a read that then
    // fails. Callers check m_observer first.
    if (m_mode == load && !m_failed && Remaining() >= size)
        m_observer->Read(m_pos, kind, size);
}

void CArchive::TellOwnWord(CArchiveReadObserver::Word word, size_t size) {
    if (m_mode == load && !m_failed && Remaining() >= size)
        m_observer->OwnWord(m_pos, word, size);
}

void CArchive::Read(void* data, size_t size) {
    if (m_observer)
        Tell(CArchiveReadObserver::bytes, size);
    Need(size, "data");
    // A zero-size read skips memcpy, whose pointers may be null for an empty buffer or
    // destination.
    if (size)
        std::memcpy(data, m_buffer.data() + m_pos, size);
    m_pos += size;
}

namespace {

void WriteLength(CArchive& ar, uint64_t len) {
    // One byte below 0xFF. Otherwise 0xFF, then a word below 0xFFFE, so 300 becomes FF 2C 01.
    // Otherwise 0xFF FFFF and a 32-bit length. Word 0xFFFE is kept free because it marks the
    // 16-bit text form.
    if (len < 0xFF) {
        ar << static_cast<uint8_t>(len);
        return;
    }
    ar << static_cast<uint8_t>(0xFF);
    if (len < 0xFFFE) {
        ar << static_cast<uint16_t>(len);
        return;
    }
    ar << static_cast<uint16_t>(0xFFFF);
    // 0xFFFFFFFF is refused here because ReadString rejects that length.
    if (len >= 0xFFFFFFFFu)
        throw CArchiveException(CArchiveException::generic, "A text is too long to be stored.");
    ar << static_cast<uint32_t>(len);
}

} // namespace

void CArchive::WriteString(const std::string& text) {
    CheckStoring();
    std::string ansi;
    // The one-byte-per-character form is used whenever Utf8ToAnsi succeeds; the 16-bit form is
    // used only otherwise, and its length counts UTF-16 units, not bytes.
    if (Utf8ToAnsi(text, ansi)) {
        WriteLength(*this, ansi.size());
        Write(ansi.data(), ansi.size());
        return;
    }
    // The 16-bit form: byte 0xFF and word 0xFFFE announce UTF-16 characters.
    std::u16string wide = Utf8ToUtf16(text);
    *this << static_cast<uint8_t>(0xFF) << static_cast<uint16_t>(0xFFFE);
    WriteLength(*this, wide.size());
    for (char16_t c : wide)
        *this << static_cast<uint16_t>(c);
}

std::string CArchive::ReadString() {
    bool wide = false;
    uint64_t len = ReadOwnWord<uint8_t>(CArchiveReadObserver::textLength, "the length of a text");
    // Byte 0xFF is followed by a word. 0xFFFE switches to the 16-bit form, whose own length is
    // then read by the same escape scheme. Any other word is the length itself, unless it is
    // 0xFFFF, which escapes to 32 bits.
    if (len == 0xFF) {
        uint16_t w =
            ReadOwnWord<uint16_t>(CArchiveReadObserver::textLength, "the length of a text");
        if (w == 0xFFFE) {
            wide = true;
            len = ReadOwnWord<uint8_t>(CArchiveReadObserver::textLength, "the length of a text");
            if (len == 0xFF)
                w = ReadOwnWord<uint16_t>(CArchiveReadObserver::textLength, "the length of a text");
            else
                w = 0;
        }
        if (!wide || len == 0xFF) {
            if (w < 0xFFFF) {
                len = w;
            } else {
                uint32_t dw =
                    ReadOwnWord<uint32_t>(CArchiveReadObserver::textLength, "the length of a text");
                // 0xFFFFFFFF is refused, matching WriteLength, which never writes it.
                if (dw == 0xFFFFFFFFu)
                    Fail(CArchiveException::generic, "The file is damaged: a text length at byte " +
                                                         std::to_string(m_pos) +
                                                         " is out of range.");
                len = dw;
            }
        }
    }
    if (!wide) {
        // The whole text is checked before the view is made, so the view never runs past the
        // buffer.
        Need(len, "a text");
        std::string_view raw(reinterpret_cast<const char*>(m_buffer.data() + m_pos), len);
        m_pos += len;
        return AnsiToUtf8(raw);
    }
    // The whole 16-bit text is checked once before reserving, so a damaged length fails before any
    // memory is reserved.
    Need(len * 2, "a text");
    std::u16string units;
    units.reserve(len);
    for (uint64_t i = 0; i < len; ++i)
        units += static_cast<char16_t>(ReadLE<uint16_t>("a text"));
    return Utf16ToUtf8(units);
}

void CArchive::WriteCount(uint32_t count) {
    // 70000 does not fit, so it is written FF FF, then 70 11 01 00.
    if (count < 0xFFFF) {
        *this << static_cast<uint16_t>(count);
    } else {
        *this << static_cast<uint16_t>(0xFFFF) << count;
    }
}

// Mirrors WriteCount: only the word 0xFFFF is followed by a 32-bit count.
uint32_t CArchive::ReadCount() {
    uint16_t w = ReadOwnWord<uint16_t>(CArchiveReadObserver::count, "a count");
    if (w != 0xFFFF)
        return w;
    return ReadOwnWord<uint32_t>(CArchiveReadObserver::count, "a count");
}

void CArchive::CheckMapCount() {
    if (m_nMapCount >= nMaxMapCount)
        Fail(CArchiveException::generic, "Too many objects in one archive.");
}

// A class already numbered is written as a reference: index 5 gives 0x8005, and an index of 0x7FFF
// or more gives 0x7FFF, then 0x80000000 | index. A new class writes 0xFFFF, its schema, its name
// length and its name, then takes the next number.
void CArchive::WriteClass(const CRuntimeClass* cls) {
    CheckStoring();
    auto it = m_storeMap.find(cls);
    if (it != m_storeMap.end()) {
        uint32_t idx = it->second;
        if (idx < wBigObjectTag) {
            *this << static_cast<uint16_t>(wClassTag | idx);
        } else {
            *this << wBigObjectTag << static_cast<uint32_t>(dwBigClassTag | idx);
        }
        return;
    }
    size_t nameLen = std::strlen(cls->m_lpszClassName);
    *this << wNewClassTag << static_cast<uint16_t>(cls->m_wSchema)
          << static_cast<uint16_t>(nameLen);
    Write(cls->m_lpszClassName, nameLen);
    CheckMapCount();
    m_storeMap[cls] = m_nMapCount++;
}

// The object's class record or reference comes first, then the object takes the next number. So
// the first object of a new class numbers its class 1 and itself 2, the order that ReadClassTag
// and ReadObjectImpl rebuild.
void CArchive::WriteObject(const CObject* object) {
    CheckStoring();
    if (!object) {
        *this << wNullTag;
        return;
    }
    auto it = m_storeMap.find(object);
    if (it != m_storeMap.end()) {
        uint32_t idx = it->second;
        if (idx < wBigObjectTag) {
            *this << static_cast<uint16_t>(idx);
        } else {
            *this << wBigObjectTag << idx;
        }
        return;
    }
    WriteClass(object->GetRuntimeClass());
    CheckMapCount();
    // The object is numbered before Serialize, so a record that refers to it again from inside its
    // own record writes a back-reference.
    m_storeMap[object] = m_nMapCount++;
    // The record is written through the object; the archive never changes it.
    const_cast<CObject*>(object)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadClassTag(uint32_t* schema, uint32_t* objectIndex) {
    size_t at = m_pos;
    uint16_t wTag = ReadOwnWord<uint16_t>(CArchiveReadObserver::objectTag, "an object tag");
    // A 16-bit tag is widened with its class bit moved to bit 31: 0x8005 becomes 0x80000005 and
    // 0x0003 stays 3. 0xFFFF widens to 0x80007FFF, so it passes the class test and is recognised
    // below by wTag.
    uint32_t obTag = wTag == wBigObjectTag
                         ? ReadOwnWord<uint32_t>(CArchiveReadObserver::objectTag, "an object tag")
                         : (uint32_t(wTag & wClassTag) << 16) | (wTag & ~wClassTag & 0xFFFF);
    if (!(obTag & dwBigClassTag)) {
        // ReadClass passes no objectIndex, so an object tag where a class belongs is badIndex. Tag
        // 0 gives index 0, which ReadObjectImpl reads as null.
        if (!objectIndex)
            Fail(CArchiveException::badIndex,
                 "The file is damaged: a class was expected at byte " + std::to_string(at) + ".");
        *objectIndex = obTag;
        return nullptr;
    }
    if (wTag == wNewClassTag) {
        uint16_t storedSchema =
            ReadOwnWord<uint16_t>(CArchiveReadObserver::objectTag, "a class record");
        uint16_t nameLen = ReadOwnWord<uint16_t>(CArchiveReadObserver::objectTag, "a class record");
        if (m_observer)
            TellOwnWord(CArchiveReadObserver::objectTag, nameLen);
        Need(nameLen, "a class name");
        std::string name(reinterpret_cast<const char*>(m_buffer.data() + m_pos), nameLen);
        m_pos += nameLen;
        const CRuntimeClass* cls = FindRuntimeClass(name);
        if (!cls)
            Fail(CArchiveException::badClass, "The file holds an object of an unknown kind (\"" +
                                                  name + "\") at byte " + std::to_string(at) + ".");
        // The stored schema must match unless the class is versionable, in which case any stored
        // schema is kept for GetObjectSchema.
        if ((cls->m_wSchema & ~VERSIONABLE_SCHEMA) != storedSchema &&
            !(cls->m_wSchema & VERSIONABLE_SCHEMA))
            Fail(CArchiveException::badSchema, "The file holds \"" + name + "\" in version " +
                                                   std::to_string(storedSchema) +
                                                   ", which this program cannot read.");
        CheckMapCount();
        // The entry's position equals the number the writer gave the class, because m_loadArray
        // starts with one placeholder and grows with m_nMapCount.
        m_loadArray.push_back(LoadEntry{cls, storedSchema, nullptr});
        ++m_nMapCount;
        if (schema)
            *schema = storedSchema;
        return cls;
    }
    uint32_t classIndex = obTag & ~dwBigClassTag;
    // The reference must name an entry made by a class record, not one made by an object.
    if (classIndex == 0 || classIndex >= m_loadArray.size() || !m_loadArray[classIndex].cls ||
        m_loadArray[classIndex].obj)
        Fail(CArchiveException::badIndex, "The file is damaged: a class reference at byte " +
                                              std::to_string(at) + " is invalid.");
    if (schema)
        *schema = m_loadArray[classIndex].schema;
    return m_loadArray[classIndex].cls;
}

const CRuntimeClass* CArchive::ReadClass() {
    CheckLoading();
    uint32_t schema = 0;
    const CRuntimeClass* cls = ReadClassTag(&schema, nullptr);
    // Kept for GetObjectSchema, as ReadObjectImpl does for an object.
    m_loadSchema = schema;
    return cls;
}

CObject* CArchive::ReadObjectImpl(ReadKind kind, Acceptor accepts) {
    CheckLoading();
    size_t at = m_pos;
    uint32_t schema = 0;
    uint32_t index = 0;
    const CRuntimeClass* cls = ReadClassTag(&schema, &index);
    if (!cls) {
        // Index 0 is the null tag.
        if (index == 0)
            return nullptr;
        if (kind == owned)
            Fail(CArchiveException::badIndex,
                 "The file is damaged: the object at byte " + std::to_string(at) +
                     " refers back to one read before, where a new object belongs.");
        // Entries cleared after a failed object, and entries of classes, have no obj and are
        // refused here.
        if (index >= m_loadArray.size() || !m_loadArray[index].obj)
            Fail(CArchiveException::badIndex, "The file is damaged: an object reference at byte " +
                                                  std::to_string(at) + " is invalid.");
        CObject* prior = m_loadArray[index].obj;
        if (accepts && !accepts(prior))
            Fail(CArchiveException::badClass, "The file is damaged: an object reference at byte " +
                                                  std::to_string(at) +
                                                  " names an object of the wrong kind.");
        return prior;
    }
    if (kind == reference)
        Fail(CArchiveException::badIndex,
             "The file is damaged: a new object at byte " + std::to_string(at) +
                 " stands where a reference to one read before belongs.");
    if (!cls->m_pfnCreateObject)
        Fail(CArchiveException::badClass,
             std::string("The file holds an abstract kind \"") + cls->m_lpszClassName + "\".");
    std::unique_ptr<CObject> obj(cls->m_pfnCreateObject());
    // The kind is checked before Serialize, so a wrong object never reads its record.
    if (accepts && !accepts(obj.get()))
        Fail(CArchiveException::badClass, std::string("The file holds \"") + cls->m_lpszClassName +
                                              "\" where another kind of object belongs (byte " +
                                              std::to_string(at) + ").");
    CheckMapCount();
    uint32_t myIndex = m_nMapCount++;
    // The object is numbered and entered before Serialize, so records nested in it can refer back
    // to it while it is still being read.
    m_loadArray.push_back(LoadEntry{nullptr, 0, obj.get()});
    // The schema is saved and restored because a nested object read from Serialize sets its own.
    uint32_t saved = m_loadSchema;
    m_loadSchema = schema;
    try {
        if (m_observer)
            m_observer->ObjectBegin(m_pos, *obj);
        obj->Serialize(*this);
        if (m_observer)
            m_observer->ObjectEnd(m_pos, *obj);
    } catch (...) {
        // The failed object is freed, and with it every object it had read:
        // none of them may be reachable by a later back-reference, and the
        // archive reads nothing more.
        for (size_t i = myIndex; i < m_loadArray.size(); ++i)
            m_loadArray[i].obj = nullptr;
        // Set here as well as in Fail because an exception from Serialize need not come through
        // Fail.
        m_failed = true;
        throw;
    }
    m_loadSchema = saved;
    return obj.release();
}

uint32_t CArchive::GetObjectSchema() {
    uint32_t s = m_loadSchema;
    // A second call returns UINT32_MAX until another class or object record is read.
    m_loadSchema = UINT32_MAX;
    return s;
}

} // namespace fw
