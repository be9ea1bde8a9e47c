// A language file (XML) as the localization reads it, then each text as the
// labels use it: as a format with values, as rich text (upper-cased when a
// label asks for capitals) and laid out in a label's rect, wrapped and best fit.
//  - A file that does not parse gives no table; one that does gives exactly
//    its "string" children that carry both "name" and "text".
//  - Every text lays out into runs of a finite size.
#include "engine/render/ITextMeasurer.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "fuzz/support/FuzzSupport.h"
#include "shell/localization/LanguageTable.h"
#include "shell/localization/LocalizationExtentions.h"

#include <pugixml.hpp>

#include <cmath>

namespace {

// Half a pixel size per character, as a monospaced font would give.
class MonospaceMeasurer final : public engine::ITextMeasurer {
public:
    float Width(std::string_view text, engine::FontWeight, engine::FontSlant, int pixelSize) override {
        size_t characters = 0;
        for (unsigned char c : text)
            if ((c & 0xc0) != 0x80) ++characters;
        return static_cast<float>(characters) * static_cast<float>(pixelSize) * 0.5f;
    }
    engine::FontMetrics Metrics(engine::FontWeight, engine::FontSlant, int pixelSize) override {
        const float s = static_cast<float>(pixelSize);
        return {0.8f * s, 0.2f * s, s, 1.25f * s};
    }
};

// At most this many texts of one file are laid out.
constexpr size_t LaidOutTexts = 40;

void UseAsLabel(const std::string& text, MonospaceMeasurer& measurer) {
    Corvend::LocalizationExtentions::Format(text, "1250", "7");
    Corvend::LocalizationExtentions::Format(text, "", "x");
    std::vector<engine::TextSpan> spans = engine::RichText::ParseOrPlain(text);
    engine::TextLayoutSettings settings;
    settings.Bounds = {0, 0, 600, 160};
    settings.Wrap = true;
    const engine::TextLayout wrapped = engine::TextLayout::Build(spans, settings, measurer);
    for (const engine::TextRun& run : wrapped.Runs)
        fuzz::Check(std::isfinite(run.Box.width) && std::isfinite(run.Box.height), "a laid-out run has no finite size");
    engine::RichText::ToUpper(spans);
    settings.Wrap = false;
    engine::TextLayout::BestFit(spans, settings, 18, 48, measurer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpProcess();
    const std::string_view xml = fuzz::Text(data, size);
    const std::optional<Corvend::LanguageTable::Map> table = Corvend::LanguageTable::Parse(xml, "fuzzed.xml");

    pugi::xml_document document;
    const bool parses = document.load_buffer(xml.data(), xml.size()) && document.document_element();
    fuzz::Check(table.has_value() == parses, "a table from a file that does not parse, or none from one that does");
    if (!table) return 0;
    for (pugi::xml_node entry : document.document_element().children("string")) {
        const pugi::xml_attribute name = entry.attribute("name");
        const pugi::xml_attribute text = entry.attribute("text");
        if (!name || !text) continue;
        auto found = table->find(name.value());
        fuzz::Check(found != table->end(), std::string("the key ") + name.value() + " is missing");
    }

    MonospaceMeasurer measurer;
    size_t laidOut = 0;
    for (const auto& [key, text] : *table) {
        if (laidOut++ == LaidOutTexts) break;
        UseAsLabel(text, measurer);
    }
    return 0;
}
