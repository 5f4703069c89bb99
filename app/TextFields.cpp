/*
 * Cuts stored or loaded text into fields, numbers and trimmed strings, without reporting malformed
 * input.
 */
#include "app/TextFields.h"

#include <cstdlib>

// Empty fields between separators are kept, but a trailing separator adds none: "a,,b," split at
// commas gives "a", "" and "b".
std::vector<std::string> splitFields(const std::string& text, char separator)
{
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find(separator, start);
        if (end == std::string::npos) {
            fields.push_back(text.substr(start));
            break;
        }
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

float readDecimal(const std::string& text)
{
    return float(std::atof(text.c_str()));
}

// A field that is not a number becomes 0 rather than being skipped, so later numbers keep their
// positions.
std::vector<float> readNumberList(const std::string& text)
{
    std::vector<float> numbers;
    for (const std::string& field : splitFields(text))
        numbers.push_back(readDecimal(field));
    return numbers;
}

std::string trimBlanks(const std::string& text)
{
    const char* blanks = " \t\r\n";
    std::string::size_type first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    std::string::size_type last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}
