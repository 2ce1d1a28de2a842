#include "platform/DbSchemaCalls.h"

#include <QStringView>

#include <algorithm>
#include <initializer_list>

namespace platform {

namespace {

// One token of a statement as SQLite reads it; blanks and comments are none.
struct Token {
    enum Kind { End, Word, Name, Number, Text, Open, Close, Comma, Other };
    Kind kind = End;
    QStringView text; // a word or a number as written, a quoted name or a string inside its quotes
    QChar quote = {}; // of a quoted name or a string
};

bool startsWord(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c.unicode() >= 0x80;
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isHexDigit(QChar c)
{
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool inWord(QChar c)
{
    return startsWord(c) || isDigit(c) || c == u'$';
}

// A blank as SQLite reads one: other characters beyond ASCII belong to words.
bool isBlank(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// The tokens of a statement one after the other, read in place: the schema
// of a file is read at each open, so nothing is copied.
class Tokens {
public:
    explicit Tokens(QStringView sql) : m_sql(sql) {}

    Token next()
    {
        while (m_at < m_sql.size()) {
            const QChar c = m_sql[m_at];
            const QChar after = m_at + 1 < m_sql.size() ? m_sql[m_at + 1] : QChar();
            if (c == u'-' && after == u'-')
                skipPast(u"\n");
            else if (c == u'/' && after == u'*')
                skipPast(u"*/");
            else if ((c == u'x' || c == u'X') && after == u'\'')
                return blob();
            else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[')
                return quoted(c == u'\'' ? Token::Text : Token::Name);
            else if (isDigit(c) || (c == u'.' && isDigit(after)))
                return number();
            else if (startsWord(c))
                return word();
            else if (isBlank(c))
                ++m_at;
            else
                return {c == u'('   ? Token::Open
                        : c == u')' ? Token::Close
                        : c == u',' ? Token::Comma
                                    : Token::Other,
                        m_sql.mid(m_at++, 1)};
        }
        return {};
    }

private:
    void skipPast(QStringView end)
    {
        const qsizetype found = m_sql.indexOf(end, m_at + 2);
        m_at = found < 0 ? m_sql.size() : found + end.size();
    }

    // A string or a quoted name: a doubled quote inside stands for one (not
    // in brackets).
    Token quoted(Token::Kind kind)
    {
        const QChar close = m_sql[m_at] == u'[' ? QChar(u']') : m_sql[m_at];
        const qsizetype start = ++m_at;
        while (m_at < m_sql.size()) {
            if (m_sql[m_at] == close) {
                if (close == u']' || m_at + 1 >= m_sql.size() || m_sql[m_at + 1] != close)
                    break;
                ++m_at;
            }
            ++m_at;
        }
        const Token token{kind, m_sql.mid(start, m_at - start), m_sql[start - 1]};
        ++m_at;
        return token;
    }

    Token word()
    {
        const qsizetype start = m_at;
        while (m_at < m_sql.size() && inWord(m_sql[m_at]))
            ++m_at;
        return {Token::Word, m_sql.mid(start, m_at - start)};
    }

    QChar at(qsizetype i) const { return i < m_sql.size() ? m_sql[i] : QChar(); }

    // A number as SQLite reads one: 0x and hexadecimal digits, or digits with
    // a point and an exponent (1e-3, .5, 2.); letters right after make it
    // none.
    Token number()
    {
        const qsizetype start = m_at;
        if (at(m_at) == u'0' && (at(m_at + 1) == u'x' || at(m_at + 1) == u'X') && isHexDigit(at(m_at + 2))) {
            m_at += 2;
            while (isHexDigit(at(m_at)))
                ++m_at;
        } else {
            while (isDigit(at(m_at)))
                ++m_at;
            if (at(m_at) == u'.')
                for (++m_at; isDigit(at(m_at)); ++m_at) {
                }
            const QChar sign = at(m_at + 1);
            if ((at(m_at) == u'e' || at(m_at) == u'E')
                && (isDigit(sign) || ((sign == u'+' || sign == u'-') && isDigit(at(m_at + 2)))))
                for (m_at += 2; isDigit(at(m_at)); ++m_at) {
                }
        }
        Token::Kind kind = Token::Number;
        for (; inWord(at(m_at)); ++m_at)
            kind = Token::Other;
        return {kind, m_sql.mid(start, m_at - start)};
    }

    // A blob, x'0a1B': an even number of hexadecimal digits, or nothing
    // SQLite reads.
    Token blob()
    {
        const qsizetype start = m_at;
        m_at += 2;
        while (isHexDigit(at(m_at)))
            ++m_at;
        const bool whole = at(m_at) == u'\'' && (m_at - start) % 2 == 0;
        while (m_at < m_sql.size() && m_sql[m_at] != u'\'')
            ++m_at;
        m_at = std::min(m_at + 1, m_sql.size());
        return {whole ? Token::Text : Token::Other, m_sql.mid(start, m_at - start)};
    }

    QStringView m_sql;
    qsizetype m_at = 0;
};

bool isWord(const Token& token, std::initializer_list<const char*> words)
{
    if (token.kind != Token::Word)
        return false;
    for (const char* word : words)
        if (token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The function of those given that a token calls: the operator LIKE or
// GLOB, or a name (quoted or not) before "(" when the token is that "(".
QString called(const Token& token, const Token& before, const QStringList& functions)
{
    const bool name = before.kind == Token::Word || before.kind == Token::Name;
    const QStringView function = isWord(token, {"LIKE", "GLOB"})     ? token.text
                                 : token.kind == Token::Open && name ? before.text
                                                                     : QStringView();
    for (const QString& wanted : functions)
        if (!function.isEmpty() && function.compare(wanted, Qt::CaseInsensitive) == 0)
            return wanted;
    return {};
}

// A name as the statement names it (also as a string), its doubled quotes
// as one.
QString nameOf(const Token& token)
{
    QString name = token.text.toString();
    if ((token.kind == Token::Name || token.kind == Token::Text) && !token.quote.isNull() && token.quote != u'[')
        name.replace(QString(2, token.quote), QString(token.quote));
    return name;
}

// The part of a definition of a table that computes a value.
enum class Clause { None, Check, Generated, Default };

Clause clauseOf(const Token& token)
{
    return isWord(token, {"CHECK"})     ? Clause::Check
           : isWord(token, {"AS"})      ? Clause::Generated
           : isWord(token, {"DEFAULT"}) ? Clause::Default
                                        : Clause::None;
}

QString tableCaller(const QString& table, const QString& column, Clause clause)
{
    switch (clause) {
    case Clause::Check:
        return column.isEmpty() ? QStringLiteral("a CHECK constraint of table %1").arg(table)
                                : QStringLiteral("the CHECK constraint of column %1 of table %2").arg(column, table);
    case Clause::Generated: return QStringLiteral("the generated column %1 of table %2").arg(column, table);
    case Clause::Default: return QStringLiteral("the default of column %1 of table %2").arg(column, table);
    case Clause::None: break;
    }
    return QStringLiteral("table %1").arg(table);
}

// Whether the parentheses just opened hold a literal alone, however many
// parentheses stand around it ("(0)", "((-1))", "(1e-3)", "('x')",
// "(X'00')", "(NULL)", "(TRUE)", "(CURRENT_DATE)"), which computes nothing;
// looked at on a copy of the tokens, which stay where they are.
bool literalInside(Tokens tokens)
{
    int open = 1;
    Token token = tokens.next();
    for (; token.kind == Token::Open; token = tokens.next())
        ++open;
    const bool sign = token.kind == Token::Other && (token.text == u"-" || token.text == u"+");
    if (sign)
        token = tokens.next();
    const bool literal =
        token.kind == Token::Number
        || (!sign
            && (token.kind == Token::Text
                || isWord(token, {"NULL", "TRUE", "FALSE", "CURRENT_TIME", "CURRENT_DATE", "CURRENT_TIMESTAMP"})));
    for (; literal && open > 0; --open)
        if (tokens.next().kind != Token::Close)
            return false;
    return literal;
}

// The rest of a computing part that starts at the "(" just read: the first
// of the functions that it calls, its parentheses read to their end.
QString calledInside(Tokens& tokens, Token before, const QStringList& functions)
{
    int depth = 1;
    QString first;
    for (Token token = tokens.next(); token.kind != Token::End && depth > 0; before = token, token = tokens.next()) {
        if (first.isEmpty())
            first = called(token, before, functions);
        depth += token.kind == Token::Open ? 1 : token.kind == Token::Close ? -1 : 0;
    }
    return first;
}

// The first of the functions called anywhere after where the tokens stand.
QString calledInRest(Tokens& tokens, Token before, const QStringList& functions)
{
    for (Token token = tokens.next(); token.kind != Token::End; before = token, token = tokens.next())
        if (const QString function = called(token, before, functions); !function.isEmpty())
            return function;
    return {};
}

// What a CREATE statement makes, from its first words, read as SQLite reads
// them (in any case, between any blanks and comments).
enum class Made { Table, Index, Other };

Made madeBy(const QString& sql)
{
    Tokens tokens(sql);
    if (!isWord(tokens.next(), {"CREATE"}))
        return Made::Other;
    Token token = tokens.next();
    while (isWord(token, {"TEMP", "TEMPORARY", "UNIQUE", "VIRTUAL"}))
        token = tokens.next();
    return isWord(token, {"TABLE"}) ? Made::Table : isWord(token, {"INDEX"}) ? Made::Index : Made::Other;
}

} // namespace

DbSchemaCalls::Computing DbSchemaCalls::inDefinition(const QString& name, const QString& table, const QString& sql,
                                                     const QStringList& functions, bool* generates)
{
    switch (madeBy(sql)) {
    case Made::Table: return inTable(name, sql, functions, generates);
    case Made::Index: return inIndex(name, table, sql, functions);
    case Made::Other: break;
    }
    return {};
}

DbSchemaCalls::Computing DbSchemaCalls::inTable(const QString& table, const QString& sql, const QStringList& functions,
                                                bool* generates)
{
    Tokens tokens(sql);
    Token before;
    // The definitions stand one after the other, between commas, inside the
    // first parentheses; what a definition computes stands in parentheses of
    // its own, right after the word that says what it is (a literal default
    // stands without them, or alone in them).
    int depth = 0;
    bool starts = false; // the next token starts a definition
    Token column;        // of the definition read; none in a constraint of the table
    for (Token token = tokens.next(); token.kind != Token::End; before = token, token = tokens.next()) {
        if (depth == 0 && isWord(before, {"CREATE"}) && isWord(token, {"VIRTUAL"}))
            return {QStringLiteral("the virtual table %1").arg(table), {}};
        if (depth == 1 && token.kind == Token::Open) {
            const Clause clause = clauseOf(before);
            if (clause != Clause::None && !(clause == Clause::Default && literalInside(tokens))) {
                if (clause == Clause::Generated && generates)
                    *generates = true;
                const QString part = tableCaller(table, column.kind == Token::End ? QString() : nameOf(column), clause);
                return {part, calledInside(tokens, token, functions)};
            }
        }
        if (token.kind == Token::Open || token.kind == Token::Close) {
            depth += token.kind == Token::Open ? 1 : -1;
            starts = depth == 1 && token.kind == Token::Open;
        } else if (depth == 1 && token.kind == Token::Comma) {
            starts = true;
        } else if (depth == 1 && starts) {
            const bool constraint = isWord(token, {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"});
            column = constraint ? Token() : token;
            starts = false;
        }
    }
    return {};
}

DbSchemaCalls::Computing DbSchemaCalls::inIndex(const QString& index, const QString& table, const QString& sql,
                                                const QStringList& functions)
{
    Tokens tokens(sql);
    Token before;
    // The table's name stands before the first "(", the indexed columns
    // inside: each a name, perhaps with its collation and its order; what
    // stands otherwise there is an expression, and what stands after the
    // ")" the condition (WHERE).
    enum class Expect { Table, Column, AfterColumn, Collation, AfterOrder, End };
    Expect expect = Expect::Table;
    for (Token token = tokens.next(); token.kind != Token::End; before = token, token = tokens.next()) {
        // A string names a column or a collation here, as SQLite reads it.
        const bool name = token.kind == Token::Word || token.kind == Token::Name
                          || (token.kind == Token::Text && token.quote == u'\'');
        bool admitted = true;
        switch (expect) {
        case Expect::Table:
            if (token.kind == Token::Open)
                expect = Expect::Column;
            break;
        case Expect::Column:
            admitted = name;
            expect = Expect::AfterColumn;
            break;
        case Expect::AfterColumn:
        case Expect::AfterOrder:
            if (token.kind == Token::Comma)
                expect = Expect::Column;
            else if (token.kind == Token::Close)
                expect = Expect::End;
            else if (expect == Expect::AfterColumn && isWord(token, {"COLLATE"}))
                expect = Expect::Collation;
            else if (isWord(token, {"ASC", "DESC"}))
                expect = Expect::AfterOrder;
            else
                admitted = false;
            break;
        case Expect::Collation:
            admitted = name;
            expect = Expect::AfterColumn;
            break;
        case Expect::End: admitted = false; break;
        }
        if (!admitted) {
            const QString first = called(token, before, functions);
            return {QStringLiteral("index %1 of table %2").arg(index, table),
                    first.isEmpty() ? calledInRest(tokens, token, functions) : first};
        }
    }
    return {};
}

} // namespace platform
