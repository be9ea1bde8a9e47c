// The data folder's list of sprite sizes, as a launch reads it before it
// rasterises the sprites on it ahead of need.
//  - What reads holds only plain sprite file names and sizes in range, and
//    writes back to text that reads to the very same list.
//  - A list that does not read is kept aside byte for byte, never
//    overwritten, and the launch still writes a list that reads.
#include "engine/platform/FileSystem.h"
#include "engine/render/SpriteRasterCache.h"
#include "engine/render/SpriteSizesFormat.h"
#include "fuzz/support/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::SpriteSizesFormat;
    fuzz::SetUpProcess();
    fuzz::ClearScratchFolder();
    const std::string_view text = fuzz::Text(data, size);

    std::string reason;
    const auto read = SpriteSizesFormat::Read(text, reason);
    if (read) {
        fuzz::Check(read->size() <= SpriteSizesFormat::MaxEntries, "more sprites than the list may hold");
        for (const SpriteSizesFormat::Entry& e : *read) {
            fuzz::Check(SpriteSizesFormat::IsSpriteFileName(e.File), "a name that is no sprite file");
            fuzz::Check(e.Width >= 1 && e.Width <= SpriteSizesFormat::MaxSide && e.Height >= 1 &&
                            e.Height <= SpriteSizesFormat::MaxSide && e.Age >= 0 && e.Age <= SpriteSizesFormat::MaxAge,
                        "a size or age out of range");
        }
        std::string again;
        fuzz::Check(SpriteSizesFormat::Read(SpriteSizesFormat::Write(*read), again) == read, "a list changes when written");
    } else {
        fuzz::Check(!reason.empty(), "a refused list without a reason");
    }

    // A launch over the list: the sprite folder is empty, so nothing is rasterised.
    const std::filesystem::path folder = fuzz::ScratchFolder() / "sprites";
    const std::filesystem::path list = fuzz::ScratchFolder() / engine::SpriteRasterCache::FileName;
    std::filesystem::create_directories(folder);
    fuzz::Check(engine::FileSystem::WriteAtomic(list, text), "cannot write the input file");
    engine::SpriteRasterCache& cache = engine::SpriteRasterCache::Shared();
    cache.Start(list, folder);
    cache.WaitUntilMade();
    cache.Stop();
    const std::optional<std::string> written = engine::FileSystem::ReadAll(list);
    fuzz::Check(written.has_value() && SpriteSizesFormat::Read(*written, reason).has_value(), "the launch left no list that reads");
    if (!read && text.size() > 0) {
        const auto aside = engine::FileSystem::ReadAll(fuzz::ScratchFolder() / (std::string(engine::SpriteRasterCache::FileName) + ".unreadable-1"));
        fuzz::Check(aside == std::string(text), "the unreadable list was not kept as it was");
    }
    return 0;
}
