/*
 * Builds a link from a template in two parts split at the first '?'. The base is filled as a
 * whole, while the query is cut into items that are filled one by one, so that one unknown
 * placeholder costs only its own item. Substitute does the filling for both and tells through
 * Unresolved whether some name had no value.
 */
#include "offers/package/Core/LinkResolver.h"

#include <vector>

namespace Pemrak::ExternalOffers::Core {

namespace {

struct Substituted {
    std::string Text;
    bool Unresolved = false;
};

// Scans left to right and appends values straight to the output, so braces inside a value are not
// expanded again. With id=7, "x{id}y{no}" gives "x7y{no}" and sets Unresolved.
Substituted Substitute(const std::string& text, const LinkResolver::Parameters& parameters) {
    Substituted out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('{', at);
        if (open == std::string::npos) {
            out.Text.append(text, at, std::string::npos);
            break;
        }
        out.Text.append(text, at, open - at);
        const size_t close = text.find('}', open + 1);
        if (close == std::string::npos) {
            // A '{' with no closing brace is plain text: the rest is copied and Unresolved stays
            // as it was.
            out.Text.append(text, open, std::string::npos);
            break;
        }
        const std::string name = text.substr(open + 1, close - open - 1);
        if (auto found = parameters.find(name); found != parameters.end()) {
            out.Text += found->second;
        } else {
            out.Text.append(text, open, close - open + 1);
            out.Unresolved = true;
        }
        at = close + 1;
    }
    return out;
}

} // namespace

std::string LinkResolver::Resolve(const std::string& linkTemplate, const Parameters& parameters) {
    if (linkTemplate.empty()) return linkTemplate;
    const size_t question = linkTemplate.find('?');
    if (question == std::string::npos) return Substitute(linkTemplate, parameters).Text;

    std::string result = Substitute(linkTemplate.substr(0, question), parameters).Text;
    // The template is split before filling, so a '&' or '=' inside a value does not change which
    // items are seen here.
    const std::string query = linkTemplate.substr(question + 1);
    std::vector<std::string> kept;
    size_t start = 0;
    // With "a=1&b=2" (size 7) the items end at 3 and 7; start then becomes 8 and the loop stops.
    // An empty query gives one empty item, which is skipped.
    while (start <= query.size()) {
        const size_t end = std::min(query.find('&', start), query.size());
        const std::string item = query.substr(start, end - start);
        start = end + 1;
        if (item.empty()) continue;
        const size_t equals = item.find('=');
        if (equals == std::string::npos) {
            Substituted whole = Substitute(item, parameters);
            if (!whole.Unresolved) kept.push_back(std::move(whole.Text));
            continue;
        }
        Substituted value = Substitute(item.substr(equals + 1), parameters);
        // Only the text after the first '=' is filled; the key is copied as written, placeholders
        // included.
        if (!value.Unresolved) kept.push_back(item.substr(0, equals) + "=" + value.Text);
    }
    // The '?' comes with the first kept item, so a link whose items were all dropped ends without
    // one.
    for (size_t i = 0; i < kept.size(); ++i) result += (i == 0 ? "?" : "&") + kept[i];
    return result;
}

} // namespace Pemrak::ExternalOffers::Core
