/*
 * Creates the empty schema, then in one connection runs the data scripts and stores reports,
 * pictures and collection in that order before committing; the pictures and the collection read
 * rows stored before them.
 */
#include "core/DemoDatabase.h"

#include "core/DemoCollection.h"
#include "core/DemoPictures.h"
#include "core/DemoReports.h"
#include "core/schema/Schema.h"
#include "platform/fb/SqlScript.h"
#include "resources/DemoData.h"

#include <QFile>

void CreateDemoDatabase(const fb::ConnectParams &params)
{
    schema::createDatabase(params, schema::kCurrentVersion);
    try {
        fb::Connection db;
        db.open(params);
        for (const QString &file : resources::demoDataFiles())
            fb::runSqlScript(db, resources::demoData(file));
        StoreDemoReports(db);
        StoreDemoPictures(db);
        StoreDemoCollection(db);
        db.commitRetaining();
        db.close();
    } catch (...) {
        // Deletes the half-made file, then rethrows.
        QFile::remove(params.database);
        throw;
    }
}
