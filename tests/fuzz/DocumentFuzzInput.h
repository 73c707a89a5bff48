#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CTovarineDocData;

// Reads one fuzz input as the "Contents" stream of a project file into the
// document data, as the document does when it opens a file: the archive
// from the bytes, the document's Serialize, and a stream with bytes left
// over refused. A refused stream (an archive error) resets the document, as
// the windowing document does after a failed load. An accepted one is
// stored, loaded into a second document and stored again: the two stored
// forms must agree byte for byte. Then it is drawn as the views draw an
// opened project (skeleton and impedance map, with their labels; a widget-
// less GUI application must exist), and a one-level undo snapshot is taken
// and put back. Any other fault (a crash, a leak,
// another exception, a store that does not read back) stops the run.
// True when the stream was accepted; a refused one's reason goes to refusal.
bool RunDocumentFuzzInput(const uint8_t* data, size_t size, std::string* refusal = nullptr);

// Only the load of the above, into the document given (with the reference
// databases handed to the models), for a caller that asks what an input
// holds; false and the reason for a refused stream.
bool LoadDocumentFuzzInput(const uint8_t* data, size_t size, CTovarineDocData& doc,
                           std::string* refusal);

// Hands the reference databases beside the program to the models (once for
// the process; a database that is missing stays null, as in a program
// without it).
void UseReferenceDatabases();

// Draws the project as the views draw an opened one: the skeleton and the
// impedance map with their labels (DrawDocument), every co-ordination graph
// with its curves and labels and its DXF drawing (DrawDocumentGraphs). When
// texts is given, nothing is painted and every text drawn is appended to it
// instead; the DXF drawings, which write the graphs' labels again, are left
// out then.
void DrawDocument(CTovarineDocData& doc, std::vector<std::string>* texts);
void DrawDocumentGraphs(CTovarineDocData& doc, std::vector<std::string>* texts);

// Starts the process as the target runs: an offscreen GUI application (the
// labels measure their texts), the "C" numeric locale and the main program's
// string table.
void StartDocumentFuzzTarget(int* argc, char*** argv);
