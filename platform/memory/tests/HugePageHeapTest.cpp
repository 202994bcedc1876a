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
    // A large block, and the last of many small ones: both come from memory
    // that tcmalloc takes from the system after start.
    std::unique_ptr<char[]> large(new char[64 << 20]);
    std::vector<std::unique_ptr<char[]>> small;
    for (int i = 0; i < 100000; ++i) small.emplace_back(new char[200]);
    for (const char* block : {large.get(), small.back().get()}) {
        const std::string flags = FlagsOfMappingAt(block);
        ASSERT_FALSE(flags.empty()) << "no mapping holds the block";
        EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
    }
}

}  // namespace
