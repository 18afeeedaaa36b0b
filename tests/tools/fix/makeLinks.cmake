# The fixture of the link test: FOLDER/pxiesys.ini, a symlink to
# target/pxiesys.ini, which holds the bytes the test fixes.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER}/target)
# "\xEF\xBB\xBF[Chassis1Slot1]\r\nAddressInfo = PCI::4::0::0 ; \xE9\r\nx"
string(ASCII 239 187 191 mark)
string(ASCII 13 cr)
string(ASCII 233 latin)
file(WRITE ${FOLDER}/target/pxiesys.ini
     "${mark}[Chassis1Slot1]${cr}\nAddressInfo = PCI::4::0::0 ; ${latin}${cr}\nx")
file(CREATE_LINK target/pxiesys.ini ${FOLDER}/pxiesys.ini SYMBOLIC)
