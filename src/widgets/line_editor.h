#pragma once
// The one-field, append-only line editor: characters are added and removed at
// the end only, each tested against a character class.

#include <string>

#include "screen/machine.h"

namespace vantrel {

// The characters of class 1 (letters), 2 (digits), 3 (letters, digits, blank
// and common punctuation), 4 (digits and "./-+"); any other class is empty.
std::string CharacterClass(int charClass);

// Reads a field at (row, column), echoing accepted characters in the current
// console colours. Returns the text on Enter (once it has at least minLength
// characters) or the one-character string "\x1b" on Esc. Every refused key
// beeps. The cursor shows only while the field is being edited.
std::string EditLine(Machine& m, int row, int column, int charClass, int maxLength,
                     int minLength);

}  // namespace vantrel
