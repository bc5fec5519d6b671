// The managed database's buffer pool follows the machine, within a floor and a cap, unless set.
#include "config/PoolerConfig.h"
#include "managed/ManagedDatabase.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using tervalis::server::bufferPoolBytes;
using tervalis::server::ConfigError;
using tervalis::server::machineMemoryBytes;
using tervalis::server::PoolerConfig;

constexpr std::uint64_t kMiB = 1024ULL * 1024;
constexpr std::uint64_t kGiB = 1024 * kMiB;

struct Case
{
    const char* name;
    std::uint64_t physical;
    unsigned overrideMb;
    std::uint64_t expected;
};

TEST(BufferPool, SizedFromTheMachine)
{
    // Traced through the cases: a quarter of the machine, between a 128 MiB floor and a 4 GiB cap,
    // rounded down to whole MiB. 1 GiB gives 256 MiB, and 6 GiB + 3 MiB + 5 bytes gives a quarter
    // of 1536.75 MiB and a few bytes, so 1536 MiB. An override in MiB is used as it stands, past
    // the floor or the cap, and unknown memory (0) gives the floor.
    const Case cases[] = {
        {"unknown memory: the floor", 0, 0, 128 * kMiB},
        {"small machine (256 MiB): the floor", 256 * kMiB, 0, 128 * kMiB},
        {"just above the floor (1 GiB)", 1 * kGiB, 0, 256 * kMiB},
        {"medium machine (8 GiB): a quarter", 8 * kGiB, 0, 2 * kGiB},
        {"odd size rounds down to whole MiB", 6 * kGiB + 3 * kMiB + 5, 0, 1536 * kMiB},
        {"exactly at the cap (16 GiB)", 16 * kGiB, 0, 4 * kGiB},
        {"big machine (256 GiB): the cap", 256 * kGiB, 0, 4 * kGiB},
        {"override below the floor", 64 * kGiB, 32, 32 * kMiB},
        {"override above the cap", 8 * kGiB, 6144, 6 * kGiB},
        {"override on an unknown machine", 0, 512, 512 * kMiB},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bufferPoolBytes(c.physical, c.overrideMb), c.expected) << c.name;
}

TEST(BufferPool, MachineMemoryIsRead)
{
    // Any machine this runs on has more than 64 MiB and less than 64 TiB.
    const std::uint64_t bytes = machineMemoryBytes();
    EXPECT_GT(bytes, 64 * kMiB);
    EXPECT_LT(bytes, 64 * 1024 * kGiB);
}

TEST(BufferPool, SettingOfAManagedPooler)
{
    const std::string head = "[auth]\nmode = none\n[pooler:a]\n";
    // 0 means the size is worked out from the machine.
    EXPECT_EQ(PoolerConfig::parse(head + "data_dir = a\n", "/srv").poolers[0].bufferPoolMb, 0u);
    EXPECT_EQ(
        PoolerConfig::parse(head + "data_dir = a\nbuffer_pool_mb = 32\n", "/srv").poolers[0].bufferPoolMb,
        32u);
    // 4 MiB and -1 are refused as values, "muito" is not a number, and a pooler with a host and a
    // password_env takes no buffer pool setting.
    for (const char* bad :
         {"data_dir = a\nbuffer_pool_mb = 4\n", "data_dir = a\nbuffer_pool_mb = -1\n",
          "data_dir = a\nbuffer_pool_mb = muito\n", "host = db\npassword_env = PATH\nbuffer_pool_mb = 256\n"})
        EXPECT_THROW(PoolerConfig::parse(head + bad, "/srv"), ConfigError) << bad;
}

} // namespace
