#pragma once

// The name a project made by an import takes. The project manager lists the
// logged-in user's projects of one kind side by side, so a project imported a
// second time is told from the first by its name, as a file imported twice
// into a project is ("B标段一(2)"), and the user is told.

#include <QString>
#include <cstdint>

class clsDB_Tarvo;

namespace ProjectName {

// strName when no project of the logged-in user of kind intPType has it
// (compared without regard to case), else the first free of strName & "(2)",
// "(3)" ...: "国道改建" beside another "国道改建" gives "国道改建(2)", beside
// both "国道改建(3)". An empty name stays as it is.
QString Free(clsDB_Tarvo& db, std::int16_t intPType, const QString& strName);
// What the user is told when the import named its project freeName instead of
// strName: "已有名为“国道改建”的建设项目，导入的建设项目已命名为“国道改建(2)”。"
QString Renamed(const QString& strName, const QString& freeName);
// Shows Renamed as an information box when the names differ; nothing otherwise.
void Renamed_Tell(const QString& strName, const QString& freeName);

}  // namespace ProjectName
