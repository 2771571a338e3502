#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/Variant.h"
#include "platform/dao/Database.h"
#include "platform/dao/FieldTypes.h"
#include "platform/dao/Recordset.h"

namespace dao {

// A typed parameter of a stored query; set before OpenRecordset.
class Parameter {
public:
    Parameter(const QString& name, DataType type) : name_(name), type_(type) {}
    const QString& Name() const { return name_; }
    DataType Type() const { return type_; }
    const platform::Variant& Value() const { return value_; }
    // Converted to the parameter's type (3421 when it does not convert).
    void SetValue(const platform::Variant& value);
    Parameter& operator=(const platform::Variant& value) {
        SetValue(value);
        return *this;
    }

private:
    QString name_;
    DataType type_;
    platform::Variant value_;
};

// A stored parameter query ("Property_Load" with P_FID and P_TableNo ...). Its
// text names each parameter as a bare word; the layer binds the values. Opening
// it with a parameter not set raises 3061.
class QueryDef {
public:
    QueryDef(std::shared_ptr<Database> db, const QString& name, const QString& sql, std::vector<Parameter> params)
        : db_(std::move(db)), name_(name), sql_(sql), params_(std::move(params)) {}
    const QString& Name() const { return name_; }
    const QString& SQL() const { return sql_; }
    int ParameterCount() const { return static_cast<int>(params_.size()); }
    // 3265 for a name the query does not declare.
    Parameter& Parameters(const QString& name);
    Parameter& Parameters(int index);
    std::shared_ptr<Recordset> OpenRecordset(RecordsetType type = dbOpenDynaset);
    void Execute(int options = dbFailOnError);

private:
    QString BoundSql(QHash<QString, platform::Variant>& values) const;
    std::shared_ptr<Database> db_;
    QString name_;
    QString sql_;
    std::vector<Parameter> params_;
};

}  // namespace dao
