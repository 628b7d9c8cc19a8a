// Tarnel Tidy Script Preset File (Version 1.1)
Total files:2
---------
FileName:Clean
Content:
indent: auto
new-blocklevel-tags: a, b
---------
FileName:Quiet
Content:
quiet: yes
---------
