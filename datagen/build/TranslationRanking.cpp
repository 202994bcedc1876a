#include "datagen/build/TranslationRanking.h"

#include <algorithm>
#include <cmath>

namespace pv {

namespace {

constexpr double kOwnTable = 100.0;  // above any sum of the rest
constexpr double kPerSource = 1.0;
constexpr double kFirstSense = 0.4;  // halved at the second place, a third at the third, ...
constexpr double kMostCommon =
    1.0;  // a word among the most common ones; less by the log of its place below them
// The words of the first places are all everyday words: their order among
// themselves says nothing about which is the better translation ("home" is
// more frequent than "house", yet "Haus" is a house).
constexpr double kCommonPlaces = 300.0;
constexpr double kListLength = 10000.0;  // the frequency lists' length

}  // namespace

double TranslationScore(const TranslationEvidence& e) {
    double score = e.own ? kOwnTable : 0.0;
    score += kPerSource * (e.sources + (e.pivot ? 1 : 0));
    if (e.sense != kUnlistedSense) score += kFirstSense / (1.0 + e.sense);
    if (e.frequencyRank > 0) {
        const double below = std::max(1.0, e.frequencyRank / kCommonPlaces);
        score += kMostCommon *
                 std::max(0.0, 1.0 - std::log(below) / std::log((kListLength + 1) / kCommonPlaces));
    }
    return score;
}

}  // namespace pv
