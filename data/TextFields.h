#pragma once

#include <string>
#include <vector>

// Comma-separated fields as the game's data files write them ("30,40,5", "0.5,-12,0",
// "TOP, 2, 0.5"), and the one conversion of the files' degrees.

// The fields of text up to each separator, in order. A field is produced only when at least
// one character or a separator was read for it, so "a,,b" gives three fields, "a,b," two,
// "," one (empty) and "" none.
std::vector<std::string> splitFields(const std::string& text, char separator = ',');

// A decimal number read with the C library's conversion: leading blanks are skipped,
// "10" and "10.0" read the same, text that holds no number reads as 0, and a value beyond
// float reads as an infinity.
float readDecimal(const std::string& text);

// Every field of a comma-separated list read with readDecimal.
std::vector<float> readNumberList(const std::string& text);

// A whole number read with the C library's conversion: leading blanks are skipped, reading
// stops at the first character that is no digit ("7.9" reads 7), text that holds no number
// reads as 0, and values beyond int saturate.
int readInteger(const std::string& text);

// Every field of a comma-separated list read with readInteger; a text of blanks only has none.
std::vector<int> readIntegerList(const std::string& text);

// The fields of a list of names, each without the blanks around it; a text of blanks only
// has none.
std::vector<std::string> splitWords(const std::string& text);

// The text without blanks (spaces, tabs, line breaks) at either end, for names inside
// comma-separated fields ("4, 0, rotor-bell, 700").
std::string trimBlanks(const std::string& text);

// Degrees as the data files give angles, turned into radians the one way the game does it:
// × 3.1415927 ÷ 180 in single precision (90 gives 1.5707964).
inline float degreesToRadians(float degrees)
{
    return degrees * 3.1415927f / 180.0f;
}
