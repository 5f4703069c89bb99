/*
 * Cuts comma-separated text into fields and turns them into numbers or names without reporting
 * errors: unreadable text becomes 0 and oversized values become an infinity or the nearest int
 * limit, so range checks are left to the callers. splitFields does the cutting for the list
 * readers.
 */
#include "data/TextFields.h"

#include <cstdlib>
#include <limits>

std::vector<std::string> splitFields(const std::string& text, char separator)
{
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    // After a closing separator start equals the size and the loop ends; with <= "a,b," would gain
    // an empty third field.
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
    // Beyond float the value reads as an infinity (the conversion itself would be undefined),
    // which every range check refuses.
    double value = std::atof(text.c_str());
    if (value > double(std::numeric_limits<float>::max())) return std::numeric_limits<float>::infinity();
    if (value < -double(std::numeric_limits<float>::max())) return -std::numeric_limits<float>::infinity();
    return float(value);
}

std::vector<float> readNumberList(const std::string& text)
{
    std::vector<float> numbers;
    for (const std::string& field : splitFields(text))
        numbers.push_back(readDecimal(field));
    return numbers;
}

int readInteger(const std::string& text)
{
    // The wider type keeps values beyond int intact for the comparisons: "3000000000" ends as
    // 2147483647.
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(value);
}

std::vector<int> readIntegerList(const std::string& text)
{
    std::vector<int> numbers;
    // A text of blanks would otherwise form one field, which readInteger turns into a single 0.
    if (trimBlanks(text).empty()) return numbers;
    for (const std::string& field : splitFields(text))
        numbers.push_back(readInteger(field));
    return numbers;
}

std::vector<std::string> splitWords(const std::string& text)
{
    std::vector<std::string> words;
    if (trimBlanks(text).empty()) return words;
    for (const std::string& field : splitFields(text))
        words.push_back(trimBlanks(field));
    return words;
}

std::string trimBlanks(const std::string& text)
{
    const char* blanks = " \t\r\n";
    std::string::size_type first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    // Cannot fail, since first already found a character: " ab " gives first 1, last 2, length 2.
    std::string::size_type last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}
