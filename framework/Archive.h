#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace fw {

class CArchive;
class CObject;

// A real number read under the name of its field, so that a record holding
// one that is not finite can say which: ar >> a >> fw::Named(b, "X/R").
// The name is a literal (it is kept, not copied).
template <class T> struct NamedReal {
    T& value;
    const char* name;
};
inline NamedReal<double> Named(double& value, const char* name) {
    return {value, name};
}
inline NamedReal<float> Named(float& value, const char* name) {
    return {value, name};
}

// What a loading archive tells an observer of each number and block it
// reads: where it starts in the buffer and what it is. Tests that damage a
// stored project number by number take the places of the numbers from the
// reading code itself, instead of guessing them from the bytes.
class CArchiveReadObserver {
public:
    enum Kind { integer8, integer16, integer32, integer64, real32, real64, bytes };
    // The archive's own words, which hold a record's shape rather than its
    // values: a count (and its escaped 32-bit form), a text's length (and
    // the marker of a 16-bit text), an object's or class's tag (and a class
    // record's schema, name length and name). The archive checks them
    // itself and refuses a bad one by its byte position.
    enum Word { count, textLength, objectTag };
    virtual ~CArchiveReadObserver() = default;
    // A number of the kind, or (bytes) a raw block of size bytes, at offset.
    virtual void Read(size_t offset, Kind kind, size_t size) = 0;
    // One of the archive's own words of size bytes, at offset; told apart
    // from the numbers above, never through Read.
    virtual void OwnWord(size_t offset, Word word, size_t size) {
        (void)offset;
        (void)word;
        (void)size;
    }
    // An object record's object, made and about to read its record from
    // offset; ObjectEnd when its record has been read whole.
    virtual void ObjectBegin(size_t offset, const CObject& object) {
        (void)offset;
        (void)object;
    }
    virtual void ObjectEnd(size_t offset, const CObject& object) {
        (void)offset;
        (void)object;
    }
};

// The error of a damaged, truncated or misused archive. The message says what
// was wrong and where, so that it can be shown to the user as it stands.
class CArchiveException : public std::runtime_error {
public:
    // embeddedObjects: the file is sound but holds objects of other programs
    // embedded in it, which cannot be read here.
    enum Cause {
        generic,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
        embeddedObjects
    };

    CArchiveException(Cause cause, const std::string& message);
    Cause m_cause;
};

// What the archive needs to know of a serialisable class: its name, its
// schema number and how to make an empty object of it.
struct CRuntimeClass {
    const char* m_lpszClassName;
    uint32_t m_wSchema;              // VERSIONABLE_SCHEMA may be or'ed in
    CObject* (*m_pfnCreateObject)(); // null for abstract classes
};

constexpr uint32_t VERSIONABLE_SCHEMA = 0x80000000u;

// Base of every object that the archive writes as an object record.
class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const = 0;
    virtual void Serialize(CArchive& ar);
};

// The class registry: objects are created by class name when read.
void RegisterRuntimeClass(const CRuntimeClass* cls);
const CRuntimeClass* FindRuntimeClass(const std::string& name);

// The serialisation archive: little-endian integers, IEEE doubles, counted
// strings, counts and object records with the well-known tag layout.
// Loading reads from a byte buffer that the archive owns; storing appends to
// a buffer that the caller takes with Bytes(). Every read is bounds-checked.
class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    static CArchive ForStoring();
    static CArchive ForLoading(std::vector<uint8_t> bytes);

    CArchive(CArchive&&) = default;
    CArchive& operator=(CArchive&&) = default;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }

    const std::vector<uint8_t>& Bytes() const { return m_buffer; }
    size_t Position() const { return m_pos; }
    size_t Remaining() const { return m_buffer.size() - m_pos; }

    // Raw bytes.
    void Write(const void* data, size_t size);
    void Read(void* data, size_t size);

    // Inline: a project is written a number at a time.
    CArchive& operator<<(uint8_t v) { return WriteNumber(v); }
    CArchive& operator<<(int16_t v) { return WriteNumber(v); }
    CArchive& operator<<(uint16_t v) { return WriteNumber(v); }
    CArchive& operator<<(int32_t v) { return WriteNumber(v); }
    CArchive& operator<<(uint32_t v) { return WriteNumber(v); }
    CArchive& operator<<(int64_t v) { return WriteNumber(v); }
    CArchive& operator<<(uint64_t v) { return WriteNumber(v); }
    CArchive& operator<<(float v) { return WriteNumber(v); }
    CArchive& operator<<(double v) { return WriteNumber(v); }

    // Inline: a project is read a number at a time.
    CArchive& operator>>(uint8_t& v) { return ReadNumber(v, "a byte"); }
    CArchive& operator>>(int16_t& v) { return ReadNumber(v, "a 16-bit number"); }
    CArchive& operator>>(uint16_t& v) { return ReadNumber(v, "a 16-bit number"); }
    CArchive& operator>>(int32_t& v) { return ReadNumber(v, "a 32-bit number"); }
    CArchive& operator>>(uint32_t& v) { return ReadNumber(v, "a 32-bit number"); }
    CArchive& operator>>(int64_t& v) { return ReadNumber(v, "a 64-bit number"); }
    CArchive& operator>>(uint64_t& v) { return ReadNumber(v, "a 64-bit number"); }
    CArchive& operator>>(float& v) { return ReadReal(v); }
    CArchive& operator>>(double& v) { return ReadReal(v); }
    CArchive& operator>>(NamedReal<double> r) { return ReadReal(r.value, r.name); }
    CArchive& operator>>(NamedReal<float> r) { return ReadReal(r.value, r.name); }

    // How many real numbers read so far were infinite or no number: what a
    // record holds is checked by whoever reads it (an element's record with
    // one is damaged).
    uint64_t GetNonFiniteCount() const { return m_nonFinite; }
    // The name of the first real read that was not finite once the count
    // stood at since: the name under which it was read, after the owner's
    // part that was being read (see NamedPart). Empty when it was read
    // unnamed, when no such real has been read, or when the archive was
    // last told to watch from another count. The archive keeps one name:
    // that of the first such real from the count it was told last with
    // WatchNonFiniteFrom (0 for a new archive).
    std::string GetNonFiniteName(uint64_t since) const {
        if (since != m_watchFrom || m_nonFinite <= since || !m_watchedName)
            return {};
        std::string name;
        for (size_t i = 0; i < m_watchedDepth; ++i)
            name += std::string(m_watchedParts[i]) + ": ";
        return name + m_watchedName;
    }
    // Keeps the name of the next real read that is not finite, forgetting
    // the one kept before; the count is returned, for GetNonFiniteName.
    uint64_t WatchNonFiniteFrom() {
        m_watchFrom = m_nonFinite;
        m_watchedName = nullptr;
        m_watchedDepth = 0;
        return m_nonFinite;
    }

    // Counts, under the name, a real that its record read as it is and found
    // to be no value it can hold, as if it had been read by >>: the owner
    // that checks the count names it.
    void NoteNonFinite(const char* name) {
        if (m_nonFinite == m_watchFrom)
            WatchedRead(name);
        ++m_nonFinite;
    }

    // A real number that its record checks itself: a non-finite one is not
    // counted above.
    CArchive& ReadRealAsIs(double& v) {
        if (m_observer)
            Tell(CArchiveReadObserver::real64, sizeof v);
        v = ReadLE<double>("a real number");
        return *this;
    }

    // The observer told of every number, raw block and object record read
    // from now on (null: none, the default), and apart from them of the
    // archive's own words (tags, counts, text lengths); the characters of a
    // text are not told. The archive does not own it.
    void SetReadObserver(CArchiveReadObserver* observer) { m_observer = observer; }

    // The counted string. Texts are UTF-8 in memory and Windows-1252 on file;
    // a text that Windows-1252 cannot hold is written in the 16-bit form.
    void WriteString(const std::string& text);
    std::string ReadString();
    CArchive& operator<<(const std::string& text) {
        WriteString(text);
        return *this;
    }
    CArchive& operator>>(std::string& text) {
        text = ReadString();
        return *this;
    }

    // The 16-bit count, escaped to 32 bits from 0xFFFF on.
    void WriteCount(uint32_t count);
    uint32_t ReadCount();

    // Object records. WriteObject accepts null; an object written twice is
    // written once and then referred back to by its index.
    void WriteObject(const CObject* object);

    // An object record that gives the caller a new object to own: a new
    // object, or null for the null tag. A back-reference is refused
    // (badIndex): the object it names has an owner already. When T is given,
    // any other class is badClass, raised before the object's record is read.
    std::unique_ptr<CObject> ReadOwnedObject() {
        return std::unique_ptr<CObject>(ReadObjectImpl(owned, nullptr));
    }
    template <class T> std::unique_ptr<T> ReadOwned() {
        return std::unique_ptr<T>(static_cast<T*>(ReadObjectImpl(owned, &IsA<T>)));
    }

    // An object record that refers back to an object read before, which some
    // other record owns: the object, or null for the null tag. A new object
    // is refused (badIndex): nobody would own it.
    CObject* ReadReferenceObject() { return ReadObjectImpl(reference, nullptr); }
    template <class T> T* ReadReference() {
        return static_cast<T*>(ReadObjectImpl(reference, &IsA<T>));
    }

    // The version of the file being read, as a number (the file's version
    // text "1.15" gives 1.15): records that gained fields in a later file
    // version compare it when they load. A new archive reads the newest
    // layout (every comparison "at least x" holds) until the loader sets the
    // version it has read from the file; since the version belongs to the
    // archive, nothing of a load outlives it.
    static constexpr double kNewestVersion = std::numeric_limits<double>::infinity();
    double GetReadVersion() const { return m_readVersion; }
    void SetReadVersion(double version) { m_readVersion = version; }

    // Class records on their own (without an object).
    void WriteClass(const CRuntimeClass* cls);
    const CRuntimeClass* ReadClass();

    // Raises the archive error for data that a record refuses (or that the
    // archive itself cannot read). Every later read raises an error too:
    // whatever was read before the fault may have been freed with the record
    // that failed, and must not be reached by a later back-reference.
    [[noreturn]] void Fail(CArchiveException::Cause cause, const std::string& message);
    bool HasFailed() const { return m_failed; }

    // The schema read with the object now being loaded (versionable classes).
    uint32_t GetObjectSchema();

private:
    CArchive(Mode mode, std::vector<uint8_t> bytes);

    // The checks that pass are made inline; Refuse raises the error.
    void Need(size_t size, const char* what) {
        if (m_mode != load || m_failed || Remaining() < size)
            Refuse(size, what);
    }
    void Refuse(size_t size, const char* what);
    void CheckLoading();
    void CheckStoring();
    // Appended inline while the buffer has room; Write grows it (and
    // refuses a write to an archive that is being read).
    template <class T> void WriteLE(T v) {
        if (m_mode == store && m_buffer.capacity() - m_buffer.size() >= sizeof v) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(&v);
            m_buffer.insert(m_buffer.end(), bytes, bytes + sizeof v);
            return;
        }
        Write(&v, sizeof v);
    }
    template <class T> CArchive& WriteNumber(T v) {
        WriteLE(v);
        return *this;
    }
    template <class T> T ReadLE(const char* what) {
        Need(sizeof(T), what);
        T v;
        std::memcpy(&v, m_buffer.data() + m_pos, sizeof v);
        m_pos += sizeof v;
        return v;
    }
    template <class T> CArchive& ReadNumber(T& v, const char* what) {
        if (m_observer)
            Tell(sizeof(T) == 1   ? CArchiveReadObserver::integer8
                 : sizeof(T) == 2 ? CArchiveReadObserver::integer16
                 : sizeof(T) == 4 ? CArchiveReadObserver::integer32
                                  : CArchiveReadObserver::integer64,
                 sizeof(T));
        v = ReadLE<T>(what);
        return *this;
    }
    template <class T> CArchive& ReadReal(T& v, const char* name = nullptr) {
        if (m_observer)
            Tell(sizeof(T) == 4 ? CArchiveReadObserver::real32 : CArchiveReadObserver::real64,
                 sizeof(T));
        v = ReadLE<T>("a real number");
        if (!std::isfinite(v))
            NoteNonFinite(name);
        return *this;
    }
    // One of the archive's own words, told to the observer as such.
    template <class T> T ReadOwnWord(CArchiveReadObserver::Word word, const char* what) {
        if (m_observer)
            TellOwnWord(word, sizeof(T));
        return ReadLE<T>(what);
    }
    void WatchedRead(const char* name);
    // Tells the observer of a read about to be made at the position, once
    // the bytes are known to be there.
    void Tell(CArchiveReadObserver::Kind kind, size_t size);
    void TellOwnWord(CArchiveReadObserver::Word word, size_t size);
    using Acceptor = bool (*)(const CObject*);
    template <class T> static bool IsA(const CObject* o) {
        return dynamic_cast<const T*>(o) != nullptr;
    }
    enum ReadKind { owned, reference };
    CObject* ReadObjectImpl(ReadKind kind, Acceptor accepts);

    // Reads a tag: a class (returned, with its schema) or an object index.
    const CRuntimeClass* ReadClassTag(uint32_t* schema, uint32_t* objectIndex);
    void CheckMapCount();

    Mode m_mode;
    std::vector<uint8_t> m_buffer;
    size_t m_pos = 0;
    uint32_t m_loadSchema = UINT32_MAX;
    double m_readVersion = kNewestVersion;
    uint64_t m_nonFinite = 0;
    uint64_t m_watchFrom = 0;
    const char* m_watchedName = nullptr;
    // The parts being read (see NamedPart), outermost first; those beyond
    // kMaxParts are counted but not named.
    static constexpr size_t kMaxParts = 4;
    const char* m_parts[kMaxParts] = {};
    size_t m_partDepth = 0;
    const char* m_watchedParts[kMaxParts] = {};
    size_t m_watchedDepth = 0;
    friend class NamedPart;
    CArchiveReadObserver* m_observer = nullptr;
    // Set by the first failed read: the archive refuses every read after it,
    // so that nothing read after a failure can refer to what the failure freed.
    bool m_failed = false;

    // One map numbers classes and objects from 1, in the order first seen.
    uint32_t m_nMapCount = 1;
    // Looked up for every object written; the order is never read.
    std::unordered_map<const void*, uint32_t> m_storeMap;
    struct LoadEntry {
        const CRuntimeClass* cls = nullptr;
        uint32_t schema = 0;
        CObject* obj = nullptr;
    };
    std::vector<LoadEntry> m_loadArray{LoadEntry{}};
};

// While it lives, the reals read are named as those of a part of the
// record: a record that several owners hold (a conductor's group of
// phases, neutral or PE) names its fields once, and the owner says which
// of them is being read. Parts nest; the name of a real is its parts',
// outermost first, then its own. The part is a literal (it is kept, not
// copied).
class NamedPart {
public:
    NamedPart(CArchive& ar, const char* part) : m_ar(ar) {
        if (ar.m_partDepth < CArchive::kMaxParts)
            ar.m_parts[ar.m_partDepth] = part;
        ++ar.m_partDepth;
    }
    ~NamedPart() { --m_ar.m_partDepth; }
    NamedPart(const NamedPart&) = delete;
    NamedPart& operator=(const NamedPart&) = delete;

private:
    CArchive& m_ar;
};

} // namespace fw

// Declares and implements the run-time class of a serialisable class.
#define FW_DECLARE_SERIAL(class_name)                                                              \
public:                                                                                            \
    static const ::fw::CRuntimeClass class##class_name;                                            \
    const ::fw::CRuntimeClass* GetRuntimeClass() const override {                                  \
        return &class##class_name;                                                                 \
    }                                                                                              \
    static ::fw::CObject* CreateObject();

#define FW_IMPLEMENT_SERIAL(class_name, schema)                                                    \
    ::fw::CObject* class_name::CreateObject() {                                                    \
        return new class_name;                                                                     \
    }                                                                                              \
    const ::fw::CRuntimeClass class_name::class##class_name = {#class_name, (schema),              \
                                                               &class_name::CreateObject};         \
    namespace {                                                                                    \
    const bool g_registered##class_name =                                                          \
        (::fw::RegisterRuntimeClass(&class_name::class##class_name), true);                        \
    }

#define FW_RUNTIME_CLASS(class_name) (&class_name::class##class_name)
