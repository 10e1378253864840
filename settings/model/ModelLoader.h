// Reads a printer model from its file, which docs/printer-models.md describes.
#pragma once

#include <filesystem>
#include <memory>

class APrinterModel;

// A model with a mistake raises AQVException with a text of the form "file:line: reason".
std::shared_ptr<const APrinterModel> LoadPrinterModel(const std::filesystem::path& file);
