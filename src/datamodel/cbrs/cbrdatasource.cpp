#include "datamodel/cbrs/cbrdatasource.h"

CbrDataSource::CbrDataSource() = default;

CbrDataSource::~CbrDataSource() = default;
