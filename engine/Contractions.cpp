/*
 * Rewrites a token list in one pass, merging each "piece, apostrophe, ending" triple into two
 * words. An ending "t" after a known negated auxiliary gives the verb plus "not", and a verb
 * ending after a listed pronoun gives the pronoun plus the verb. Any other token is copied through
 * unchanged.
 */
#include "engine/Contractions.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "morphology/LowerWord.h"
#include "textutil/TextConvert.h"

namespace pv {

namespace {

// Both the straight apostrophe and the right single quotation mark are accepted.
bool IsApostrophe(const std::u16string& token) { return token == u"'" || token == u"\u2019"; }

// The word before "n't", by the piece the tokenizer leaves ("doesn").
std::u16string NegatedWord(const std::u16string& piece) {
    static constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 3> kIrregular{
        {{u"can", u"can"}, {u"won", u"will"}, {u"shan", u"shall"}}};
    static constexpr std::array<std::u16string_view, 16> kRegular{
        u"don",   u"doesn", u"didn",   u"isn",    u"aren",    u"wasn",  u"weren", u"hasn",
        u"haven", u"hadn",  u"couldn", u"wouldn", u"shouldn", u"mustn", u"needn", u"mightn"};
    // Comparison is in lower case, so "Don" matches "don".
    const std::u16string lower = LowerWord(piece);
    for (const auto& [cut, word] : kIrregular)
        if (lower == cut) return std::u16string(word);
    if (std::find(kRegular.begin(), kRegular.end(), lower) != kRegular.end())
        return lower.substr(0, lower.size() - 1);
    return {};
}

// The word that "'m", "'re", "'ve", "'ll" or "'d" stands for.
std::u16string ContractedVerb(const std::u16string& ending) {
    static constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 5> kEndings{
        {{u"m", u"am"}, {u"re", u"are"}, {u"ve", u"have"}, {u"ll", u"will"}, {u"d", u"would"}}};
    const std::u16string lower = LowerWord(ending);
    for (const auto& [cut, word] : kEndings)
        if (lower == cut) return std::u16string(word);
    return {};
}

bool IsPersonalPronoun(const std::u16string& word) {
    static constexpr std::array<std::u16string_view, 11> kPronouns{
        u"i", u"you", u"we", u"they", u"he", u"she", u"it", u"who", u"that", u"there", u"what"};
    const std::u16string lower = LowerWord(word);
    return std::find(kPronouns.begin(), kPronouns.end(), lower) != kPronouns.end();
}

// The word with the capital of the piece it replaces.
std::u16string WithCapitalOf(const std::u16string& piece, std::u16string word) {
    // A first character that changes under lowering is taken as a capital, so "Doesn" gives
    // "Does"; only the first character is raised.
    if (!piece.empty() && !word.empty() && WideLowerChar(piece[0]) != piece[0])
        word[0] = WideUpperChar(word[0]);
    return word;
}

}  // namespace

void ExpandEnglishContractions(std::vector<std::u16string>& tokens) {
    std::vector<std::u16string> out;
    out.reserve(tokens.size());
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        // Three tokens are needed, so a trailing "don" followed by an apostrophe is copied as it
        // stands.
        if (k + 2 < tokens.size() && IsApostrophe(tokens[k + 1])) {
            const std::u16string& piece = tokens[k];
            const std::u16string& ending = tokens[k + 2];
            // A "t" ending after an unknown piece, such as a name, is never tried as a verb ending
            // and falls through to the plain copy.
            if (LowerWord(ending) == u"t") {
                if (std::u16string word = NegatedWord(piece); !word.empty()) {
                    out.push_back(WithCapitalOf(piece, std::move(word)));
                    out.push_back(u"not");
                    k += 2;
                    continue;
                }
            } else if (std::u16string verb = ContractedVerb(ending);
                       !verb.empty() && IsPersonalPronoun(piece)) {
                // The pronoun keeps its own case, so "I", "'", "m" becomes "I", "am".
                out.push_back(piece);
                out.push_back(std::move(verb));
                // Together with the loop's increment, this skips the apostrophe and the ending.
                k += 2;
                continue;
            }
        }
        // Moving from tokens is harmless because the whole vector is replaced once the loop ends.
        out.push_back(std::move(tokens[k]));
    }
    tokens = std::move(out);
}

}  // namespace pv
