// The language a text is read in. Many words are words of several of our
// languages ("in", "die", "est", "io", "ben"); read in every language at
// once, a sentence takes a sense of another language wherever that scores
// better. A word keeps the readings of its sentence's language: the one the
// user names, or the one that reads most of the sentence.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/WordEntry.h"

namespace pv {

// Readings that belong to no one language: numbers, and names (a name
// passes through every language alike).
bool IsLanguageFree(const WordEntry& reading);

// Whether a reading is one of a name (a proper noun).
bool IsName(const WordEntry& reading);

// A named language: the word keeps only the readings of language and the
// language-free ones.
void KeepLanguage(WordEntryArr& word, int32_t language);

// A guessed language: as KeepLanguage when the word has a reading of that
// language or is a name ("Maria" in a Turkish sentence is no form of French
// "marier"); otherwise the word keeps every reading, so that a foreign word
// quoted in the sentence is still read in its own language.
void PreferLanguage(WordEntryArr& word, int32_t language);

// Whether a token closes a sentence: ".", "!", "?", "…" and runs of them.
bool EndsSentence(std::u16string_view token);

// For each token of a text, whether it opens a sentence: the first word,
// and every word after a token that closes one but for the point of a
// short capitalised abbreviation ("Mr.", "Dr.", "St."). Empty tokens open
// nothing.
std::vector<bool> SentenceOpenings(const std::vector<std::u16string>& tokens);

// What a word's capitals say of its readings. A word written with a capital
// (not wholly in capitals) that names can read: inside a sentence the
// capital marks the name, and the word keeps only its name readings
// ("Smith" is no smith); opening a sentence the capital says nothing, but a
// word read also as a pronoun, verb or other word of a closed or
// grammatical class is that word ("Io", "Will", "Ben"). German writes its
// nouns with a capital: a word that no name reads but a German noun does is
// that noun inside a sentence, and a word in lower case is no German noun
// while it reads otherwise ("zwei" is the number, not "die Zwei").
void ReadCapitals(WordEntryArr& word, bool opensSentence);

// The language that reads the most words of a sentence (a word counts
// fully with an exact reading, half with a spelling fix only); of equal
// counts the one that more words have only in it, then previous (the
// language of the sentence before), then the lowest id. 0 when no word has
// a reading of a language.
int32_t GuessLanguage(const std::vector<const WordEntryArr*>& words, int32_t previous);

// The language of each token's sentence, a sentence beginning at the first
// token and wherever opens says: guessed from its words' readings (words[k]
// those of token k), the language before it carried over where no word
// reads as a language; previous is the language before the first.
std::vector<int32_t> SentenceLanguages(const std::vector<WordEntryArr>& words,
                                       const std::vector<bool>& opens, int32_t previous);

}  // namespace pv
