#include "datamodel/specialpages/specialpagesdatasource.h"

SpecialPagesDataSource::SpecialPagesDataSource() = default;

SpecialPagesDataSource::~SpecialPagesDataSource() = default;
