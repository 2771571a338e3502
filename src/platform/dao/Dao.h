#pragma once

// The database layer in one include: Database, Recordset, Field, QueryDef,
// DbError, Transaction, ListPosition, Quote, LikePattern, crosstabs.
#include "platform/dao/Crosstab.h"
#include "platform/dao/Database.h"
#include "platform/dao/DbError.h"
#include "platform/dao/ListPosition.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/SqlText.h"
