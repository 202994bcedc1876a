#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The VmFlags line of the mapping of /proc/self/smaps that holds `address`,
// or "" when no mapping does.
std::string FlagsOfMappingAt(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t begin = 0, end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> begin >> dash >> end && dash == '-' && line.find(':') > line.find(' ')) {
            inside = begin <= at && at < end;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return "";
}

TEST(HugePageHeap, HeapMemoryIsAdvisedForHugePages) {
    if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled"))
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    // A large block, and the last of many small ones: both end in memory
    // that tcmalloc takes from the system after start. A block may begin in
    // the free tail of the heap that tcmalloc took before the advice was
    // installed, so the mapping that holds its last byte is the one looked at.
    constexpr std::size_t kLarge = 64 << 20, kSmall = 200;
    std::unique_ptr<char[]> large(new char[kLarge]);
    std::vector<std::unique_ptr<char[]>> small;
    for (int i = 0; i < 100000; ++i) small.emplace_back(new char[kSmall]);
    for (const char* blockEnd : {large.get() + kLarge - 1, small.back().get() + kSmall - 1}) {
        const std::string flags = FlagsOfMappingAt(blockEnd);
        ASSERT_FALSE(flags.empty()) << "no mapping holds the block";
        EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
    }
}

}  // namespace
