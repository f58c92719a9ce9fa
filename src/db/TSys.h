#pragma once

// Placeholder until the database layer lands.
class TSys
{
};

extern TSys *Sys;
