#include "viewer/ViewerReportList.h"

#include "platform/DbError.h"

#include <algorithm>

namespace viewer {

const QString ViewerReportList::NoDatabaseSelected = QStringLiteral("No Database Selected");
const QString ViewerReportList::TestingConnection = QStringLiteral("Testing Database Connection... please wait.");
const QString ViewerReportList::ConnectionFailed = QStringLiteral("Database connection failed!");
const QString ViewerReportList::DatabaseLocked = QStringLiteral("Database Locked by Another Program");

namespace {

// The view of a database that another program held locked.
ReportListView lockedView(const QString& why)
{
    ReportListView view;
    view.failure = why;
    view.locked = true;
    return view;
}

} // namespace

DatabaseChoice ViewerReportList::chooseFile(const QString& path, ReportListRequest request)
{
    if (path.isEmpty())
        return {NoDatabaseSelected, {}};
    m_database.chooseFile(path);
    request.page = 1;
    request.newDatabase = true;
    const ReportListView list = load(request);
    return {status(list), list};
}

ServerChoice ViewerReportList::connectServer(const ServerLogOn& logOn, ReportListRequest request)
{
    ServerChoice choice;
    if (!m_database.connectServer(logOn, &choice.failure)) {
        choice.status = NoDatabaseSelected;
        choice.dialogStatus = ConnectionFailed;
        return choice;
    }
    choice.connected = true;
    request.page = 1;
    request.newDatabase = true;
    choice.list = load(request);
    choice.status = status(choice.list);
    return choice;
}

ReportListView ViewerReportList::load(const ReportListRequest& request)
{
    ReportListView view;
    if (m_database.refused()) // given up at an earlier read: nothing more is read from it, nor said
        return view;
    platform::DbFailure failure = platform::DbFailure::Other;
    const int revision = m_database.revision(&view.failure, &failure);
    if (failure == platform::DbFailure::Locked)
        return lockedView(view.failure);
    m_database.repairLegacyDemoModeColumn(revision, &view.repairFailure);
    if (m_database.refused())
        return refusal(m_database.refusal());
    view.features = RevisionFeatures::of(revision);
    if (!view.features.listed)
        return view;

    const RevisionFeatures& f = view.features;
    view.reportTypes = f.reportTypeChoices();
    view.reportType = f.reportTypeFor(request.newDatabase ? QStringLiteral("ALL") : request.reportType);
    view.reportTypeEnabled = f.reportTypes;
    view.sortEnabled = f.lotSort;

    results::ReportListQuery query;
    query.page = std::max(1, request.page);
    query.pageSize = ReportListRequest::PageSize;
    query.showAll = request.showAll;
    query.type = results::reportTypeFromText(view.reportType);
    query.sortBy = request.sortByLot && f.lotSort ? results::ReportSortKey::Lot : results::ReportSortKey::Id;
    query.ascending = request.ascending;
    query.revision = revision;
    const results::ReportListSource lists = m_database.lists();
    try {
        view.page = lists.page(query);
        const qint64 groups = lists.countCompletedTestGroups(request.showAll);
        view.pageCount = int(groups / query.pageSize + 1);
        view.pageIndex = std::min(query.page, view.pageCount) - 1;
    } catch (const platform::DbError& e) {
        if (e.overBound())
            return refusal(e.cause());
        if (e.locked())
            return lockedView(e.cause());
        view.page = {};
        view.failure = e.text();
        return view;
    }
    if (f.archives && !m_database.usesServer()) {
        try {
            view.archives = lists.archives();
        } catch (const platform::DbError& e) {
            if (e.overBound())
                return refusal(e.cause());
            // The archive records are a list for information only: the groups are still shown.
            view.failure = e.text();
        }
    }
    return view;
}

QString ViewerReportList::status(const ReportListView& view) const
{
    if (view.features.listed)
        return QString::fromLatin1(m_database.usesServer() ? "Version %1 SQL Database Selected."
                                                           : "Version %1 Database Selected")
            .arg(view.features.revision);
    return view.locked ? DatabaseLocked : NoDatabaseSelected;
}

ReportListView ViewerReportList::refusal(const QString& why)
{
    if (!m_database.usesServer())
        m_database.refuse(why);
    ReportListView view;
    view.failure = why;
    view.refused = true;
    return view;
}

ReportKind ViewerReportList::condensedKind(qint64 groupId)
{
    return m_database.lists().condensedReportId(groupId) >= 1 ? ReportKind::Zamo80Condensed : ReportKind::Condensed;
}

} // namespace viewer
