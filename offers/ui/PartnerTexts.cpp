/*
 * Looks texts up by key, using the given English when the table lacks the key or no manager
 * exists.
 */
#include "offers/ui/PartnerTexts.h"

#include "shell/localization/LocalizationExtentions.h"
#include "shell/localization/LocalizationManager.h"

std::string PartnerTexts::Get(std::string_view key, std::string_view english) {
    Corvend::LocalizationManager* texts = Corvend::LocalizationManager::Instance();
    if (texts != nullptr && texts->HasTextWithTag(key)) return texts->GetTextWithTag(key);
    return std::string(english);
}

std::string PartnerTexts::Format(std::string_view key, std::string_view english, const std::string& value0,
                                 const std::string& value1) {
    // "Receive {0} {1}(s)" with "2" and "Coin" becomes "Receive 2 Coin(s)".
    return Corvend::LocalizationExtentions::Format(Get(key, english), value0, value1);
}
