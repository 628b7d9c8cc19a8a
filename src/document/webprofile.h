// The one web profile of the design and preview views: off the record, nothing kept on disk.
#pragma once

class QWebEngineProfile;

QWebEngineProfile *TarnelWebProfile();
