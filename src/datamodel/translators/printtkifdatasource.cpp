#include "datamodel/translators/printtkifdatasource.h"

PrintTkifDataSource::PrintTkifDataSource() = default;

PrintTkifDataSource::~PrintTkifDataSource() = default;
