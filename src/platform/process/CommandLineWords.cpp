/*
 * Splits a command line into words in a single pass, where blanks separate words and quotes or
 * backslashes keep characters together.
 */
#include "platform/process/CommandLineWords.h"

#include <utility>

namespace corvane {

QStringList splitCommandLine(QStringView line)
{
    QStringList words;
    QString word;
    // Tracked apart from the word's length so that an empty quoted argument survives: a "" b gives
    // three words, the middle one empty.
    bool inWord = false;
    QChar quote;
    for (qsizetype index = 0; index < line.size(); ++index) {
        const QChar character = line.at(index);
        const bool escapes = character == QLatin1Char('\\') && quote != QLatin1Char('\'');
        // A backslash that ends the line has nothing to escape and is kept as an ordinary
        // character.
        if (escapes && index + 1 < line.size()) {
            word += line.at(++index);
            inWord = true;
        } else if (!quote.isNull()) {
            if (character == quote)
                quote = QChar();
            else
                word += character;
        } else if (character == QLatin1Char('"') || character == QLatin1Char('\'')) {
            quote = character;
            inWord = true;
        } else if (character.isSpace()) {
            if (inWord)
                words.append(std::exchange(word, QString()));
            inWord = false;
        } else {
            word += character;
            inWord = true;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

} // namespace corvane
