#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"

SourceDataIntegratorInterfaces::~SourceDataIntegratorInterfaces() = default;
