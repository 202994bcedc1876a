// Backs tcmalloc's heap with transparent huge pages. The engine holds about
// half a gigabyte of tables (word-form tree, lexicon, inflections, chart
// pool): with 4 KiB pages their first touch costs over a hundred thousand
// page faults at start, and lookups spread over them miss the TLB. Where the
// system leaves huge pages to the program's advice, the memory that tcmalloc
// takes from the system comes in whole, aligned 2 MiB pages advised for
// huge pages; elsewhere the advice changes nothing.
#include <sys/mman.h>

#include <cstddef>

#include <gperftools/malloc_extension.h>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

class HugePageAllocator : public SysAllocator {
public:
    explicit HugePageAllocator(SysAllocator* next) : next_(next) {}

    void* Alloc(std::size_t size, std::size_t* actualSize, std::size_t alignment) override {
        if (size > SIZE_MAX - kHugePage) return nullptr;
        std::size_t actual = 0;
        void* memory = next_->Alloc((size + kHugePage - 1) & ~(kHugePage - 1), &actual,
                                    alignment < kHugePage ? kHugePage : alignment);
        // A failed advice leaves ordinary pages, which work as well.
        if (memory) madvise(memory, actual, MADV_HUGEPAGE);
        if (actualSize) *actualSize = actual;
        return memory;
    }

private:
    SysAllocator* next_;
};

// Installed before main, while the program has one thread, as tcmalloc asks.
struct Installer {
    Installer() {
        MallocExtension* extension = MallocExtension::instance();
        SysAllocator* current = extension->GetSystemAllocator();
        if (!current) return;
        static HugePageAllocator allocator(current);
        extension->SetSystemAllocator(&allocator);
    }
} installer;

}  // namespace
