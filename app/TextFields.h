#pragma once

#include <string>
#include <vector>

// Comma-separated fields as the game's data files and stored values write them
// ("30,40,5", "0.5,-12,0", "12,0,0").

// The fields of text up to each separator, in order. A field is produced only when at least
// one character or a separator was read for it, so "a,,b" gives three fields, "a,b," two,
// "," one (empty) and "" none.
std::vector<std::string> splitFields(const std::string& text, char separator = ',');

// A decimal number read with the C library's conversion: leading blanks are skipped,
// "10" and "10.0" read the same, and text that holds no number reads as 0.
float readDecimal(const std::string& text);

// Every field of a comma-separated list read with readDecimal.
std::vector<float> readNumberList(const std::string& text);

// The text without blanks (spaces, tabs, line breaks) at either end, for names inside
// comma-separated fields ("4, 0, rotor-bell, 700").
std::string trimBlanks(const std::string& text);
