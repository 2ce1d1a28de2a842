#include "platform/DbReaderWire.h"

#include <QDataStream>
#include <QIODevice>

#include <limits>

namespace platform {

namespace {

// A frame of the body that write puts into the stream.
template <typename Write>
QByteArray framed(Write write)
{
    QByteArray data(DbReaderWire::LengthBytes, '\0');
    {
        QDataStream out(&data, QIODevice::WriteOnly | QIODevice::Append);
        out.setVersion(QDataStream::Qt_6_4);
        out.setByteOrder(QDataStream::LittleEndian); // texts go as they lie in memory
        write(out);
    }
    const quint64 length = quint64(data.size() - DbReaderWire::LengthBytes);
    for (int i = 0; i < DbReaderWire::LengthBytes; ++i)
        data[i] = char((length >> (8 * i)) & 0xff);
    return data;
}

// A value as a tag and what it holds: the types SQLite gives (whole numbers,
// doubles, texts, blobs) and a null of any type written directly, anything
// else as Qt writes a variant.
enum class ValueTag : quint8 { Null, Whole, Double, Text, Blob, Boolean, Other };

void writeValue(QDataStream& out, const QVariant& value)
{
    if (value.isNull()) {
        out << quint8(ValueTag::Null) << qint32(value.typeId());
        return;
    }
    switch (value.typeId()) {
    case QMetaType::LongLong: out << quint8(ValueTag::Whole) << value.toLongLong(); return;
    case QMetaType::Double: out << quint8(ValueTag::Double) << value.toDouble(); return;
    case QMetaType::QString: out << quint8(ValueTag::Text) << *static_cast<const QString*>(value.constData()); return;
    case QMetaType::QByteArray:
        out << quint8(ValueTag::Blob) << *static_cast<const QByteArray*>(value.constData());
        return;
    case QMetaType::Bool: out << quint8(ValueTag::Boolean) << value.toBool(); return;
    default: out << quint8(ValueTag::Other) << value;
    }
}

void readValue(QDataStream& in, QVariant& value)
{
    quint8 tag = 0;
    in >> tag;
    switch (ValueTag(tag)) {
    case ValueTag::Null: {
        qint32 type = 0;
        in >> type;
        value = QVariant(QMetaType(type));
        return;
    }
    case ValueTag::Whole: {
        qint64 n = 0;
        in >> n;
        value = QVariant(qlonglong(n));
        return;
    }
    case ValueTag::Double: {
        double d = 0;
        in >> d;
        value = QVariant(d);
        return;
    }
    case ValueTag::Text: {
        QString text;
        in >> text;
        value = QVariant(std::move(text));
        return;
    }
    case ValueTag::Blob: {
        QByteArray blob;
        in >> blob;
        value = QVariant(std::move(blob));
        return;
    }
    case ValueTag::Boolean: {
        bool b = false;
        in >> b;
        value = QVariant(b);
        return;
    }
    case ValueTag::Other: in >> value; return;
    }
    in.setStatus(QDataStream::ReadCorruptData);
}

template <typename Read>
bool readBody(const QByteArray& body, Read read)
{
    QDataStream in(body);
    in.setVersion(QDataStream::Qt_6_4);
    in.setByteOrder(QDataStream::LittleEndian);
    read(in);
    return in.status() == QDataStream::Ok && in.atEnd();
}

} // namespace

void DbReaderReply::raise() const
{
    // The text is the failure's "what: cause", or the cause alone.
    const QString suffix = QStringLiteral(": ") + errorCause;
    if (errorText == errorCause || !errorText.endsWith(suffix))
        throw DbError(errorText, errorText == errorCause ? QString() : errorCause, failure);
    throw DbError(errorText.chopped(suffix.size()), errorCause, failure);
}

DbReaderReply DbReaderReply::of(const DbError& error)
{
    DbReaderReply reply;
    reply.ok = false;
    reply.errorText = error.text();
    reply.errorCause = error.cause();
    reply.failure = error.failure();
    return reply;
}

namespace DbReaderWire {

QByteArray frame(const DbReaderRequest& request)
{
    return framed([&](QDataStream& out) {
        out << quint8(request.op) << request.text << request.flag << qint32(request.number) << qint32(request.limit)
            << qint32(request.params.size());
        for (const DbParameter& p : request.params) {
            out << p.name << qint32(p.type) << qint32(p.size);
            writeValue(out, p.value);
        }
    });
}

QByteArray frame(const DbReaderReply& reply)
{
    return framed([&](QDataStream& out) {
        out << reply.ok << reply.errorText << reply.errorCause << qint32(reply.failure) << reply.fields
            << qint64(reply.rows.size());
        for (const QVector<QVariant>& row : reply.rows)
            for (const QVariant& value : row)
                writeValue(out, value);
        out << reply.lastInsertKey << reply.flag;
    });
}

qint64 bodyLength(const QByteArray& data)
{
    if (data.size() < LengthBytes)
        return -1;
    quint64 length = 0;
    for (int i = 0; i < LengthBytes; ++i)
        length |= quint64(quint8(data[i])) << (8 * i);
    return length > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(length);
}

bool read(const QByteArray& body, DbReaderRequest* request)
{
    return readBody(body, [&](QDataStream& in) {
        quint8 op = 0;
        qint32 number = 0, limit = 0, count = 0;
        in >> op >> request->text >> request->flag >> number >> limit >> count;
        request->op = DbReaderOp(op);
        request->number = number;
        request->limit = limit;
        request->params.clear();
        for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            DbParameter p;
            qint32 type = 0, size = 0;
            in >> p.name >> type >> size;
            readValue(in, p.value);
            p.type = DbType(type);
            p.size = size;
            request->params << p;
        }
    });
}

bool read(const QByteArray& body, DbReaderReply* reply)
{
    return readBody(body, [&](QDataStream& in) {
        qint32 failure = 0;
        qint64 rows = 0;
        in >> reply->ok >> reply->errorText >> reply->errorCause >> failure >> reply->fields >> rows;
        reply->failure = DbFailure(failure);
        const qsizetype fields = reply->fields.size();
        reply->rows.clear();
        for (qint64 r = 0; r < rows && in.status() == QDataStream::Ok; ++r) {
            QVector<QVariant> row(fields);
            for (qsizetype f = 0; f < fields; ++f)
                readValue(in, row[f]);
            reply->rows.append(std::move(row));
        }
        in >> reply->lastInsertKey >> reply->flag;
    });
}

} // namespace DbReaderWire

} // namespace platform
