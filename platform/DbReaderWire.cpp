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
        write(out);
    }
    const quint64 length = quint64(data.size() - DbReaderWire::LengthBytes);
    for (int i = 0; i < DbReaderWire::LengthBytes; ++i)
        data[i] = char((length >> (8 * i)) & 0xff);
    return data;
}

template <typename Read>
bool readBody(const QByteArray& body, Read read)
{
    QDataStream in(body);
    in.setVersion(QDataStream::Qt_6_4);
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
        for (const DbParameter& p : request.params)
            out << p.name << qint32(p.type) << qint32(p.size) << p.value;
    });
}

QByteArray frame(const DbReaderReply& reply)
{
    return framed([&](QDataStream& out) {
        out << reply.ok << reply.errorText << reply.errorCause << qint32(reply.failure) << reply.fields
            << qint64(reply.rows.size());
        for (const QVector<QVariant>& row : reply.rows)
            for (const QVariant& value : row)
                out << value;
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
            in >> p.name >> type >> size >> p.value;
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
                in >> row[f];
            reply->rows.append(std::move(row));
        }
        in >> reply->lastInsertKey >> reply->flag;
    });
}

} // namespace DbReaderWire

} // namespace platform
