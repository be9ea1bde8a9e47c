#include "foundation/userdata/GameplayProgress.h"

#include "engine/core/Log.h"

#include <exception>
#include <string>

std::shared_ptr<::ProgressData> GameplayProgress::ResolveProgressData() {
    if (!ProgressData && !StoredProgressData.is_null() && ProgressDataCodec::IsInstalled()) {
        // Play's reader failing must not cost the saved run: the stored form stays.
        try {
            ProgressData = ProgressDataCodec::Read(StoredProgressData);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[TilvaroUserData] GameplayProgress: the saved run could not be read: ") + e.what());
        }
        if (ProgressData) StoredProgressData = nullptr;
    }
    return ProgressData;
}
