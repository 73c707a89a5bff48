// The calculation's results held to the bit: the bytes that
// `calc_bench --store SEEDS FILE [ELEMENTS]` writes for fixed seeds (each
// project of generated radial and meshed skeletons, calculated whole, as it
// is stored) against the SHA-256 digest of that file, kept here. A change
// that moves one result by one bit in any of these projects fails here,
// where every other test may still pass.
//
// The digests were taken with `sha256sum` of the files a release build
// writes; the debug and sanitizer builds calculate the same bytes: the
// builds target plain x86-64, which has no fused multiply-add, so no
// optimisation contracts a product and a sum (-ffp-contract has nothing to
// do), and every operation is rounded as written. A build for a machine
// with FMA (-march=native) may store other bytes and fail here.
//
// A change that must move these bytes (a rule of the calculation mended, a
// new field stored) puts the new digests here and says in its commit message
// why the results move. A digest is never updated to make a speed-up pass.

#include "CalcNetwork.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct StoredCase {
    int seeds;
    int elements; // 0: 100 to 460 symbols by the seed
    const char* sha256;
};

std::string Sha256(const std::vector<uint8_t>& bytes) {
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().toStdString();
}

class StoredDigest : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredDigest, TheStoredResultsOfFixedSeedsKeepTheirDigest) {
    const StoredCase& c = GetParam();
    const std::vector<uint8_t> bytes = tvtest::StoredResults(c.seeds, c.elements);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(Sha256(bytes), c.sha256)
        << "calc_bench --store " << c.seeds << " FILE" << (c.elements ? " " : "")
        << (c.elements ? std::to_string(c.elements) : "")
        << " no longer writes the bytes it did: a result moved";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    CalcBenchStore, StoredDigest,
    testing::Values(
        // calc_bench --store 8 FILE: 16 projects of 100 to 460 symbols.
        StoredCase{8, 0, "ab709e66265835cb4a62f0529a7fc02492b26bd03c6a50dcd07a0e8030a93dfb"},
        // calc_bench --store 2 FILE 1500: 4 projects of about 1,500.
        StoredCase{2, 1500, "81395cdae097337998c99a6993a552442f62ade21ef5c0a29ad3f6c2c1285d64"}));
// clang-format on

} // namespace
