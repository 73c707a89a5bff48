#include "framework/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using fw::CArchive;
using fw::CArchiveException;

namespace {

// A small serialisable class for the object records.
class CTestPoint : public fw::CObject {
    FW_DECLARE_SERIAL(CTestPoint)
public:
    int32_t m_a = 0;
    double m_b = 0;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_a << m_b;
        else
            ar >> m_a >> m_b;
    }
};
FW_IMPLEMENT_SERIAL(CTestPoint, 0)

// Owns its first point and refers to a second one, owned elsewhere (its own
// first point, or none).
class CTestPair : public fw::CObject {
    FW_DECLARE_SERIAL(CTestPair)
public:
    std::unique_ptr<CTestPoint> m_first;
    CTestPoint* m_alias = nullptr;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteObject(m_first.get());
            ar.WriteObject(m_alias);
        } else {
            m_first = ar.ReadOwned<CTestPoint>();
            m_alias = ar.ReadReference<CTestPoint>();
        }
    }
};
FW_IMPLEMENT_SERIAL(CTestPair, 0)

// Owns a point, then reads a check word and refuses a negative one by a plain
// exception, as a record that finds its data wrong may.
class CTestHolder : public fw::CObject {
    FW_DECLARE_SERIAL(CTestHolder)
public:
    std::unique_ptr<CTestPoint> m_point;
    int32_t m_check = 0;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteObject(m_point.get());
            ar << m_check;
            return;
        }
        m_point = ar.ReadOwned<CTestPoint>();
        ar >> m_check;
        if (m_check < 0)
            throw CArchiveException(CArchiveException::generic, "negative check word");
    }
};
FW_IMPLEMENT_SERIAL(CTestHolder, 0)

// Registered with schema 2: a file holding schema 1 must be refused.
class CTestVersioned : public fw::CObject {
    FW_DECLARE_SERIAL(CTestVersioned)
};
FW_IMPLEMENT_SERIAL(CTestVersioned, 2)

std::vector<uint8_t> Bytes(std::initializer_list<int> list) {
    std::vector<uint8_t> v;
    for (int b : list)
        v.push_back(static_cast<uint8_t>(b));
    return v;
}

void Append(std::vector<uint8_t>& v, const std::string& s) {
    v.insert(v.end(), s.begin(), s.end());
}

} // namespace

TEST(Archive, NumbersRoundTripLittleEndian) {
    CArchive out = CArchive::ForStoring();
    out << int32_t(-2) << uint16_t(0x1234) << 1.5 << uint8_t(7) << int64_t(-1);
    const auto& b = out.Bytes();
    ASSERT_EQ(b.size(), 4u + 2 + 8 + 1 + 8);
    EXPECT_EQ(b[0], 0xFE);
    EXPECT_EQ(b[3], 0xFF);
    EXPECT_EQ(b[4], 0x34);
    EXPECT_EQ(b[5], 0x12);
    // 1.5 as an IEEE double: 3FF8000000000000, little-endian.
    EXPECT_EQ(b[12], 0xF8);
    EXPECT_EQ(b[13], 0x3F);

    CArchive in = CArchive::ForLoading(b);
    int32_t i;
    uint16_t w;
    double d;
    uint8_t c;
    int64_t q;
    in >> i >> w >> d >> c >> q;
    EXPECT_EQ(i, -2);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(c, 7);
    EXPECT_EQ(q, -1);
    EXPECT_EQ(in.Remaining(), 0u);
}

// A store of megabytes in small pieces and large ones, across the steps in
// which the buffer grows (empty pieces too): every byte where it was written.
TEST(Archive, ManyPiecesAcrossTheGrowthStepsKeepEveryByte) {
    CArchive out = CArchive::ForStoring();
    std::vector<uint8_t> expected;
    std::vector<uint8_t> piece;
    uint32_t state = 12345;
    for (int k = 0; k < 40000; ++k) {
        state = state * 1103515245u + 12345u;
        const size_t size = k % 997 == 0 ? 70000 : (state >> 16) % 40;
        piece.resize(size);
        for (size_t i = 0; i < size; ++i)
            piece[i] = static_cast<uint8_t>(state >> (i % 24));
        out.Write(piece.data(), size);
        expected.insert(expected.end(), piece.begin(), piece.end());
    }
    ASSERT_EQ(out.Bytes().size(), expected.size());
    EXPECT_TRUE(out.Bytes() == expected);
}

TEST(Archive, StringLengthPrefixes) {
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    };
    const Case cases[] = {
        {0, Bytes({0x00})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {65533, Bytes({0xFF, 0xFD, 0xFF})},
        {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {70000, Bytes({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'x');
        CArchive out = CArchive::ForStoring();
        out << text;
        std::vector<uint8_t> expected = c.prefix;
        Append(expected, text);
        EXPECT_EQ(out.Bytes(), expected);
        CArchive in = CArchive::ForLoading(out.Bytes());
        EXPECT_EQ(in.ReadString(), text);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(Archive, TextsAreWindows1252OnFile) {
    CArchive out = CArchive::ForStoring();
    out << std::string("20\xC2\xB0"
                       "C \xE2\x82\xAC"); // "20°C €"
    EXPECT_EQ(out.Bytes(), Bytes({6, '2', '0', 0xB0, 'C', ' ', 0x80}));
    CArchive in = CArchive::ForLoading(out.Bytes());
    EXPECT_EQ(in.ReadString(), "20\xC2\xB0"
                               "C \xE2\x82\xAC");
}

TEST(Archive, TextOutsideWindows1252UsesThe16BitForm) {
    const std::string omega = "\xCE\xA9 1"; // "Ω 1"
    CArchive out = CArchive::ForStoring();
    out << omega;
    EXPECT_EQ(out.Bytes(), Bytes({0xFF, 0xFE, 0xFF, 3, 0xA9, 0x03, ' ', 0, '1', 0}));
    CArchive in = CArchive::ForLoading(out.Bytes());
    EXPECT_EQ(in.ReadString(), omega);
}

TEST(Archive, Loads16BitFormWithLongLength) {
    std::vector<uint8_t> b = Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}); // 300 characters
    for (int i = 0; i < 300; ++i) {
        b.push_back('a');
        b.push_back(0);
    }
    CArchive in = CArchive::ForLoading(b);
    EXPECT_EQ(in.ReadString(), std::string(300, 'a'));
}

TEST(Archive, CountsEscapeAt0xFFFF) {
    struct Case {
        uint32_t count;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {0, Bytes({0, 0})},
        {0xFFFE, Bytes({0xFE, 0xFF})},
        {0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0})},
        {70000, Bytes({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        CArchive out = CArchive::ForStoring();
        out.WriteCount(c.count);
        EXPECT_EQ(out.Bytes(), c.bytes);
        CArchive in = CArchive::ForLoading(c.bytes);
        EXPECT_EQ(in.ReadCount(), c.count);
    }
}

// A hand-built archive: a string of 300 characters, a count of 70000 and two
// objects of one class, the second written with a class back-reference.
TEST(Archive, ByteExactHandBuiltArchive) {
    CTestPoint p1, p2;
    p1.m_a = 1;
    p1.m_b = 0.5;
    p2.m_a = -1;
    p2.m_b = 2.0;
    CArchive out = CArchive::ForStoring();
    out << std::string(300, 'z');
    out.WriteCount(70000);
    out.WriteObject(&p1);
    out.WriteObject(&p2);
    out.WriteObject(&p1); // object back-reference
    out.WriteObject(nullptr);

    std::vector<uint8_t> expected = Bytes({0xFF, 0x2C, 0x01});
    Append(expected, std::string(300, 'z'));
    for (int b : {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})
        expected.push_back(static_cast<uint8_t>(b));
    // New class: tag 0xFFFF, schema 0, name length 10, "CTestPoint" (map index 1);
    // the object is index 2.
    for (int b : {0xFF, 0xFF, 0x00, 0x00, 0x0A, 0x00})
        expected.push_back(static_cast<uint8_t>(b));
    Append(expected, "CTestPoint");
    for (int b : {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F})
        expected.push_back(static_cast<uint8_t>(b));
    // Class back-reference 0x8001, object index 3.
    for (int b : {0x01, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x40})
        expected.push_back(static_cast<uint8_t>(b));
    // Object back-reference to index 2, then the null tag.
    for (int b : {0x02, 0x00, 0x00, 0x00})
        expected.push_back(static_cast<uint8_t>(b));
    EXPECT_EQ(out.Bytes(), expected);

    CArchive in = CArchive::ForLoading(expected);
    EXPECT_EQ(in.ReadString(), std::string(300, 'z'));
    EXPECT_EQ(in.ReadCount(), 70000u);
    std::unique_ptr<CTestPoint> r1 = in.ReadOwned<CTestPoint>();
    std::unique_ptr<CTestPoint> r2 = in.ReadOwned<CTestPoint>();
    CTestPoint* r3 = in.ReadReference<CTestPoint>();
    EXPECT_EQ(in.ReadOwnedObject(), nullptr);
    ASSERT_TRUE(r1 && r2);
    EXPECT_EQ(r1->m_a, 1);
    EXPECT_EQ(r1->m_b, 0.5);
    EXPECT_EQ(r2->m_a, -1);
    EXPECT_EQ(r2->m_b, 2.0);
    EXPECT_EQ(r3, r1.get());
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(Archive, NestedObjectsAndSharedReferencesRoundTrip) {
    CTestPair pair;
    pair.m_first = std::make_unique<CTestPoint>();
    pair.m_first->m_a = 42;
    pair.m_alias = pair.m_first.get();
    CArchive out = CArchive::ForStoring();
    out.WriteObject(&pair);
    CArchive in = CArchive::ForLoading(out.Bytes());
    std::unique_ptr<CTestPair> back = in.ReadOwned<CTestPair>();
    ASSERT_TRUE(back && back->m_first);
    EXPECT_EQ(back->m_first->m_a, 42);
    EXPECT_EQ(back->m_alias, back->m_first.get());
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(Archive, BigTagsBeyond0x7FFE) {
    // The class takes map index 1 and 0x7FFF distinct objects of it take 2 to
    // 0x8000; a second class is then new at 0x8001 and its object is 0x8002.
    // Back-references to 0x8002 and 0x8000 pass 0x7FFE and need the big tag.
    std::vector<CTestPoint> points(0x7FFF);
    CArchive out = CArchive::ForStoring();
    for (auto& p : points)
        out.WriteObject(&p);
    CTestPair extra; // class 0x8001, object 0x8002
    out.WriteObject(&extra);
    out.WriteObject(&extra);
    out.WriteObject(&points.back());
    const auto& b = out.Bytes();
    // The last two records: object 0x8002 and object 0x8000, each 0x7FFF + 32 bits.
    std::vector<uint8_t> tail(b.end() - 12, b.end());
    EXPECT_EQ(tail, Bytes({0xFF, 0x7F, 0x02, 0x80, 0, 0, 0xFF, 0x7F, 0x00, 0x80, 0, 0}));

    CArchive in = CArchive::ForLoading(b);
    std::vector<std::unique_ptr<CTestPoint>> loaded;
    for (size_t i = 0; i < points.size(); ++i)
        loaded.push_back(in.ReadOwned<CTestPoint>());
    std::unique_ptr<CTestPair> pair = in.ReadOwned<CTestPair>();
    EXPECT_EQ(in.ReadReference<CTestPair>(), pair.get());
    EXPECT_EQ(in.ReadReference<CTestPoint>(), loaded.back().get());
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(Archive, BigClassTagAfter0x7FFE) {
    std::vector<CTestPoint> points(0x7FFF); // class 1, objects 2 to 0x8000
    CTestPair pair1, pair2;                 // class 0x8001, objects 0x8002 and 0x8003
    CArchive out = CArchive::ForStoring();
    for (auto& p : points)
        out.WriteObject(&p);
    out.WriteObject(&pair1);
    out.WriteObject(&pair2);
    const auto& b = out.Bytes();
    // pair2: the big class back-reference, then its two null children.
    std::vector<uint8_t> tail(b.end() - 10, b.end());
    EXPECT_EQ(tail, Bytes({0xFF, 0x7F, 0x01, 0x80, 0x00, 0x80, 0, 0, 0, 0}));

    CArchive in = CArchive::ForLoading(b);
    for (size_t i = 0; i < points.size(); ++i)
        in.ReadOwned<CTestPoint>();
    std::unique_ptr<CTestPair> p1 = in.ReadOwned<CTestPair>();
    std::unique_ptr<CTestPair> p2 = in.ReadOwned<CTestPair>();
    EXPECT_TRUE(p1 && p2 && p1 != p2);
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(Archive, WrongDirectionRaises) {
    CArchive out = CArchive::ForStoring();
    int32_t v;
    try {
        out >> v;
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
    }
    CArchive in = CArchive::ForLoading({});
    try {
        in << int32_t(1);
        FAIL();
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
    }
}

// Malformed archives: each must raise the named cause, never crash or
// allocate what the remaining bytes cannot hold.
TEST(Archive, MalformedInputsRaiseArchiveErrors) {
    std::vector<uint8_t> unknownClass = Bytes({0xFF, 0xFF, 0, 0, 4, 0});
    Append(unknownClass, "CBad");
    std::vector<uint8_t> oldSchema = Bytes({0xFF, 0xFF, 1, 0, 14, 0});
    Append(oldSchema, "CTestVersioned");
    std::vector<uint8_t> truncatedObject = Bytes({0xFF, 0xFF, 0, 0, 10, 0});
    Append(truncatedObject, "CTestPoint");
    truncatedObject.push_back(1);
    std::vector<uint8_t> wrongClass = Bytes({0xFF, 0xFF, 0, 0, 9, 0});
    Append(wrongClass, "CTestPair");

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        CArchiveException::Cause cause;
        int what; // 0 string, 1 owned object, 2 count, 3 owned CTestPoint, 4 reference
    };
    const Case cases[] = {
        {"empty string record", {}, CArchiveException::endOfFile, 0},
        {"string longer than the file", Bytes({5, 'a', 'b'}), CArchiveException::endOfFile, 0},
        {"huge 32-bit length", Bytes({0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 'a'}),
         CArchiveException::endOfFile, 0},
        {"huge 16-bit string", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F}),
         CArchiveException::endOfFile, 0},
        {"cut length word", Bytes({0xFF, 0x01}), CArchiveException::endOfFile, 0},
        {"cut count", Bytes({0xFF, 0xFF, 0x01}), CArchiveException::endOfFile, 2},
        {"unknown class", unknownClass, CArchiveException::badClass, 1},
        {"class name cut", Bytes({0xFF, 0xFF, 0, 0, 200, 0, 'C'}), CArchiveException::endOfFile, 1},
        {"unsupported schema", oldSchema, CArchiveException::badSchema, 1},
        {"object record cut", truncatedObject, CArchiveException::endOfFile, 1},
        {"object index never loaded", Bytes({0x05, 0x00}), CArchiveException::badIndex, 4},
        {"class index never loaded", Bytes({0x05, 0x80}), CArchiveException::badIndex, 1},
        {"class index zero", Bytes({0x00, 0x80}), CArchiveException::badIndex, 1},
        {"big object index", Bytes({0xFF, 0x7F, 0x00, 0x00, 0x00, 0x7F}),
         CArchiveException::badIndex, 4},
        {"class index as a reference", Bytes({0x01, 0x80}), CArchiveException::badIndex, 4},
        {"object of another class", wrongClass, CArchiveException::badClass, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CArchive in = CArchive::ForLoading(c.bytes);
        try {
            switch (c.what) {
            case 0:
                in.ReadString();
                break;
            case 1:
                in.ReadOwnedObject();
                break;
            case 2:
                in.ReadCount();
                break;
            case 3:
                in.ReadOwned<CTestPoint>();
                break;
            case 4:
                in.ReadReferenceObject();
                break;
            }
            ADD_FAILURE() << "no error raised";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << e.what();
            EXPECT_STRNE(e.what(), "");
        }
    }
}

// The object record of a CTestPoint with its new-class record.
std::vector<uint8_t> NewPointRecord(int32_t a) {
    std::vector<uint8_t> b = Bytes({0xFF, 0xFF, 0, 0, 10, 0});
    Append(b, "CTestPoint");
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(a) >> (8 * i)));
    for (int i = 0; i < 8; ++i)
        b.push_back(0); // 0.0
    return b;
}

// An owned read hands over a new object; an object read before already has
// an owner, so an owned read refuses a back-reference to it, and a reference
// read refuses a new object, which nobody would own.
TEST(Archive, OwnedAndReferenceReadsEachRefuseTheOtherKind) {
    std::vector<uint8_t> b = NewPointRecord(7);
    for (int x : {0x02, 0x00}) // back-reference to object 2
        b.push_back(static_cast<uint8_t>(x));
    {
        CArchive in = CArchive::ForLoading(b);
        std::unique_ptr<CTestPoint> point = in.ReadOwned<CTestPoint>();
        ASSERT_TRUE(point);
        EXPECT_EQ(point->m_a, 7);
        try {
            in.ReadOwned<CTestPoint>();
            ADD_FAILURE() << "a back-reference was handed over as a new owned object";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex) << e.what();
        }
    }
    {
        CArchive in = CArchive::ForLoading(b);
        try {
            in.ReadReference<CTestPoint>();
            ADD_FAILURE() << "a new object was read as a reference, with no owner";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex) << e.what();
        }
    }
}

// A holder (object 2) owns a point (object 4) and then fails: the point is
// freed with it. A later back-reference to the point must be refused, even
// when the caller goes on reading after the error; handing it out would give
// freed memory.
TEST(Archive, BackReferenceToAFailedObjectIsRefused) {
    std::vector<uint8_t> b = Bytes({0xFF, 0xFF, 0, 0, 11, 0}); // class 1
    Append(b, "CTestHolder");
    std::vector<uint8_t> point = NewPointRecord(5); // class 3, object 4
    b.insert(b.end(), point.begin(), point.end());
    for (int x : {0xFF, 0xFF, 0xFF, 0xFF}) // check word -1: the holder fails
        b.push_back(static_cast<uint8_t>(x));
    for (int x : {0x04, 0x00}) // back-reference to object 4, the freed point
        b.push_back(static_cast<uint8_t>(x));

    CArchive in = CArchive::ForLoading(b);
    EXPECT_THROW(in.ReadOwned<CTestHolder>(), CArchiveException);
    ASSERT_EQ(in.Remaining(), 2u);
    fw::CObject* freed = nullptr;
    try {
        freed = in.ReadReferenceObject(); // untyped: nothing looks into the object

    } catch (const CArchiveException&) {
    }
    EXPECT_EQ(freed, nullptr) << "the point freed with its failed owner was handed out";
}

// After the first error the archive reads nothing more, whatever follows.
TEST(Archive, NothingIsReadAfterTheFirstError) {
    CArchive in = CArchive::ForLoading(Bytes({0x05, 0x80, 0x03, 0x00, 0x00}));
    EXPECT_THROW(in.ReadOwnedObject(), CArchiveException); // class index 5 was never read
    EXPECT_TRUE(in.HasFailed());
    try {
        in.ReadCount();
        ADD_FAILURE() << "a count was read after an error";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::generic);
    }
    EXPECT_THROW(in.ReadString(), CArchiveException);
}

// A hand-made record of reals, as a file holds them: 8 bytes each,
// little-endian (as this machine).
std::vector<uint8_t> Reals(std::initializer_list<double> values) {
    std::vector<uint8_t> bytes;
    for (double value : values) {
        uint8_t raw[8];
        std::memcpy(raw, &value, 8);
        bytes.insert(bytes.end(), raw, raw + 8);
    }
    return bytes;
}

// A record that holds a real that is not finite can say which field: the
// archive keeps the name under which the first such real was read, and
// only the first; one read unnamed gives no name.
TEST(Archive, TheFirstRealThatIsNotFiniteIsNamedAsItWasRead) {
    const double nan = std::nan("");
    {
        CArchive ar = CArchive::ForLoading(Reals({1.5, nan, HUGE_VAL, 2.5}));
        double a = 0, b = 0, c = 0, d = 0;
        ar >> fw::Named(a, "Length(m)") >> fw::Named(b, "X/R") >> fw::Named(c, "%R") >> d;
        EXPECT_EQ(a, 1.5);
        EXPECT_TRUE(std::isnan(b));
        EXPECT_EQ(c, HUGE_VAL);
        EXPECT_EQ(d, 2.5);
        EXPECT_EQ(ar.GetNonFiniteCount(), 2u);
        EXPECT_EQ(ar.GetNonFiniteName(0), "X/R");
    }
    {
        // An unnamed one first: no name, though a named one follows.
        CArchive ar = CArchive::ForLoading(Reals({3.0, nan, nan}));
        double a = 0, b = 0, c = 0;
        ar >> fw::Named(a, "Length(m)") >> b >> fw::Named(c, "X/R");
        EXPECT_EQ(ar.GetNonFiniteCount(), 2u);
        EXPECT_EQ(ar.GetNonFiniteName(0), "");
    }
    {
        // Every real finite: nothing to name.
        CArchive ar = CArchive::ForLoading(Reals({3.0}));
        double a = 0;
        ar >> fw::Named(a, "Length(m)");
        EXPECT_EQ(ar.GetNonFiniteCount(), 0u);
        EXPECT_EQ(ar.GetNonFiniteName(0), "");
    }
    {
        float f = 0;
        std::vector<uint8_t> bytes(4);
        const float inf = HUGE_VALF;
        std::memcpy(bytes.data(), &inf, 4);
        CArchive ar = CArchive::ForLoading(bytes);
        ar >> fw::Named(f, "ratio");
        EXPECT_EQ(ar.GetNonFiniteName(0), "ratio");
    }
}

// A reader that has let a real that is not finite pass (or that reads a
// record after another's) watches from the count it stands at: it is told
// the first name after that point, never one before it.
TEST(Archive, TheNameIsOfTheFirstRealAfterTheCountWatchedFrom) {
    const double nan = std::nan("");
    CArchive ar = CArchive::ForLoading(Reals({nan, 1.0, -HUGE_VAL, nan}));
    double a = 0, b = 0, c = 0, d = 0;
    ar >> fw::Named(a, "earlier");
    EXPECT_EQ(ar.GetNonFiniteName(0), "earlier");
    const uint64_t since = ar.WatchNonFiniteFrom();
    EXPECT_EQ(since, 1u);
    ar >> fw::Named(b, "Length(m)");
    EXPECT_EQ(ar.GetNonFiniteName(since), "");
    ar >> fw::Named(c, "X/R") >> fw::Named(d, "%R");
    EXPECT_EQ(ar.GetNonFiniteCount(), 3u);
    EXPECT_EQ(ar.GetNonFiniteName(since), "X/R");
    // The name kept is of the count watched from; another count has none.
    EXPECT_EQ(ar.GetNonFiniteName(0), "");
}

// A record that several owners hold names its fields once; each owner
// names the part being read. Parts nest, and end with their scope.
TEST(Archive, TheOwnersPartsGoBeforeTheName) {
    const double nan = std::nan("");
    CArchive ar = CArchive::ForLoading(Reals({1.0, nan, nan}));
    double a = 0, b = 0, c = 0;
    {
        fw::NamedPart outer(ar, "second point");
        {
            fw::NamedPart inner(ar, "impedance toward the supplies");
            ar >> fw::Named(a, "%R") >> fw::Named(b, "%X");
        }
    }
    EXPECT_EQ(ar.GetNonFiniteName(0), "second point: impedance toward the supplies: %X");
    const uint64_t since = ar.WatchNonFiniteFrom();
    ar >> fw::Named(c, "Length(m)");
    EXPECT_EQ(ar.GetNonFiniteName(since), "Length(m)");
}

// The reading version travels with the archive: a new archive reads the
// newest layout; what one loader sets stays on its own archive.
TEST(Archive, ReadingVersionBelongsToTheArchive) {
    CArchive first = CArchive::ForLoading({});
    EXPECT_EQ(first.GetReadVersion(), CArchive::kNewestVersion);
    first.SetReadVersion(1.15);
    EXPECT_EQ(first.GetReadVersion(), 1.15);
    CArchive second = CArchive::ForLoading({});
    EXPECT_EQ(second.GetReadVersion(), CArchive::kNewestVersion);
    EXPECT_TRUE(second.GetReadVersion() >= 1.2);
}

TEST(Archive, AnyErrorOfRandomBytesIsAnArchiveError) {
    // Deterministic pseudo-random inputs: any error must be an archive error.
    uint32_t seed = 12345;
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> b(static_cast<size_t>(round % 40));
        for (auto& x : b) {
            seed = seed * 1103515245 + 12345;
            x = static_cast<uint8_t>(seed >> 16);
        }
        if (b.size() > 1 && round % 3 == 0) {
            b[0] = 0xFF;
            b[1] = 0xFF;
        }
        CArchive in = CArchive::ForLoading(b);
        std::vector<std::unique_ptr<fw::CObject>> owned;
        try {
            while (in.Remaining() > 0) {
                switch (round % 4) {
                case 1:
                    owned.push_back(in.ReadOwnedObject());
                    break;
                case 3:
                    in.ReadReferenceObject();
                    break;
                default:
                    in.ReadString();
                    break;
                }
            }
        } catch (const CArchiveException&) {
        }
    }
}

namespace {

// Writes down what an archive tells of its reads, one line a read.
class CReadLog : public fw::CArchiveReadObserver {
public:
    void Read(size_t offset, Kind kind, size_t size) override {
        static const char* const names[] = {"i8", "i16", "i32", "i64", "r32", "r64", "bytes"};
        lines.push_back(std::to_string(offset) + " " + names[kind] + " " + std::to_string(size));
    }
    void OwnWord(size_t offset, Word word, size_t size) override {
        static const char* const names[] = {"count", "length", "tag"};
        lines.push_back(std::to_string(offset) + " " + names[word] + " " + std::to_string(size));
    }
    void ObjectBegin(size_t offset, const fw::CObject& object) override {
        lines.push_back(std::to_string(offset) + " begin " +
                        object.GetRuntimeClass()->m_lpszClassName);
    }
    void ObjectEnd(size_t offset, const fw::CObject& object) override {
        lines.push_back(std::to_string(offset) + " end " +
                        object.GetRuntimeClass()->m_lpszClassName);
    }
    std::vector<std::string> lines;
};

} // namespace

// The observer hears of every number where it starts, with its width, of a
// raw block with its size, and of an object record's start and end; the
// archive's own words (a text's length, a count, a class tag) apart from
// them, and a text's characters not at all. The offsets are counted by hand
// over the bytes written: a byte at 0, a 16-bit word at 1, a 32-bit word at
// 3, a 64-bit word at 7, a float at 15, a double at 19, the text "ab" (its
// length byte at 27 and two bytes), a count at 30, a raw block of 3 bytes at
// 32, then the point's class record (tag at 35, schema at 37, name length at
// 39 and the 10 bytes of "CTestPoint" at 41) and its record from 51: its
// 32-bit word at 51 and its double at 55, to 63; last a double taken as it
// is, at 63.
TEST(Archive, AReadObserverIsToldTheOffsetAndKindOfEveryNumber) {
    CArchive out = CArchive::ForStoring();
    CTestPoint point;
    point.m_a = 3;
    point.m_b = 0.25;
    const uint8_t block[3] = {1, 2, 3};
    out << uint8_t(1) << int16_t(-2) << uint32_t(3) << int64_t(4) << 5.0f << 6.0;
    out.WriteString("ab");
    out.WriteCount(5);
    out.Write(block, sizeof block);
    out.WriteObject(&point);
    out << 7.0;

    CArchive in = CArchive::ForLoading(out.Bytes());
    CReadLog log;
    in.SetReadObserver(&log);
    uint8_t c = 0;
    int16_t w = 0;
    uint32_t u = 0;
    int64_t q = 0;
    float f = 0;
    double d = 0;
    uint8_t raw[3] = {};
    in >> c >> w >> u >> q >> f >> d;
    EXPECT_EQ(in.ReadString(), "ab");
    EXPECT_EQ(in.ReadCount(), 5u);
    in.Read(raw, sizeof raw);
    std::unique_ptr<CTestPoint> back = in.ReadOwned<CTestPoint>();
    double asIs = 0;
    in.ReadRealAsIs(asIs);
    ASSERT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(asIs, 7.0);
    EXPECT_EQ(back->m_b, 0.25);
    const std::vector<std::string> expected = {"0 i8 1",
                                               "1 i16 2",
                                               "3 i32 4",
                                               "7 i64 8",
                                               "15 r32 4",
                                               "19 r64 8",
                                               "27 length 1",
                                               "30 count 2",
                                               "32 bytes 3",
                                               "35 tag 2",
                                               "37 tag 2",
                                               "39 tag 2",
                                               "41 tag 10",
                                               "51 begin CTestPoint",
                                               "51 i32 4",
                                               "55 r64 8",
                                               "63 end CTestPoint",
                                               "63 r64 8"};
    EXPECT_EQ(log.lines, expected);

    // A read the bytes are missing for is refused, and not told.
    CArchive cut = CArchive::ForLoading(Bytes({1, 2, 3}));
    CReadLog none;
    cut.SetReadObserver(&none);
    EXPECT_THROW(cut >> d, CArchiveException);
    EXPECT_TRUE(none.lines.empty());
}

// The longer forms of the archive's own words are told as such, word by
// word: a count of 70000 (the escape 0xFFFF at 0, its 32-bit form at 2), a
// text that needs 16-bit characters (the marker byte at 6 and word 0xFFFE at
// 7, its length byte at 9, its one character at 10), a text of 300
// characters (the escape byte at 12, its 16-bit length at 13, the characters
// from 15). Then a byte of the stream's own at 315, and a pair: its class
// record from 316 (the name's 9 bytes at 322), its record from 331 with its
// point's class record (the name's 10 bytes at 337), the point's record
// from 347 to 359 and the tag referring back to the point at 359; last a
// second pair, its class tag at 361 and its two null tags at 363 and 365.
TEST(Archive, AReadObserverIsToldTheArchivesOwnWordsApartFromTheNumbers) {
    CArchive out = CArchive::ForStoring();
    out.WriteCount(70000);
    out.WriteString("\u03a9");
    out.WriteString(std::string(300, 'x'));
    CTestPair pair;
    pair.m_first = std::make_unique<CTestPoint>();
    pair.m_alias = pair.m_first.get();
    CTestPair second;
    out << uint8_t(0); // a word of the stream's own
    out.WriteObject(&pair);
    out.WriteObject(&second);

    CArchive in = CArchive::ForLoading(out.Bytes());
    CReadLog log;
    in.SetReadObserver(&log);
    EXPECT_EQ(in.ReadCount(), 70000u);
    EXPECT_EQ(in.ReadString(), "\u03a9");
    EXPECT_EQ(in.ReadString().size(), 300u);
    uint8_t own = 1;
    in >> own;
    std::unique_ptr<fw::CObject> first = in.ReadOwnedObject();
    std::unique_ptr<fw::CObject> other = in.ReadOwnedObject();
    ASSERT_EQ(in.Remaining(), 0u);
    const std::vector<std::string> expected = {
        "0 count 2",           "2 count 4",         "6 length 1",
        "7 length 2",          "9 length 1",        "12 length 1",
        "13 length 2",         "315 i8 1",          "316 tag 2",
        "318 tag 2",           "320 tag 2",         "322 tag 9",
        "331 begin CTestPair", "331 tag 2",         "333 tag 2",
        "335 tag 2",           "337 tag 10",        "347 begin CTestPoint",
        "347 i32 4",           "351 r64 8",         "359 end CTestPoint",
        "359 tag 2",           "361 end CTestPair", "361 tag 2",
        "363 begin CTestPair", "363 tag 2",         "365 tag 2",
        "367 end CTestPair"};
    EXPECT_EQ(log.lines, expected);
}
