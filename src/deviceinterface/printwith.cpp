#include "deviceinterface/printwith.h"

PrintWith::PrintWith() = default;

PrintWith::~PrintWith() = default;
